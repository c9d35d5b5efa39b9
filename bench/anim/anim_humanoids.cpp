// The animation frame of a crowd: 300 sample humanoids (a root and 19 nodes) playing the sample
// controller, with their run clips' footfall events received.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

constexpr int kHumanoids = 300;

class Footsteps : public engine::Behaviour {
public:
    int steps = 0;
    void Step() { ++steps; }
    static void Reflect(engine::Type<Footsteps>& type) { type.Method("Step", &Footsteps::Step); }
};

// Flips Run every `period` seconds, so that the animator keeps cross-fading between Idle and Run.
class RunToggle : public engine::Behaviour {
public:
    float period = 0.0f;
    float phase = 0.0f;
    void Update() override {
        if (period <= 0.0f) return;
        const bool run = static_cast<int>((engine::Time::time + phase) / period) % 2 == 0;
        GetComponent<engine::Animator>()->SetBool("Run", run);
    }
};

struct Crowd {
    explicit Crowd(float togglePeriod) {
        engine::Log::SetEcho(false);
        engine::AssetDatabase::Use(std::make_shared<engine::AssetDatabase>(HORDE_SOURCE_DIR "/assets"));
        engine::RegisterAnimTypes();
        HORDE_TYPE(Footsteps);
        engine.AddSystem<engine::AnimationSystem>();
        std::shared_ptr<const engine::Rig> rig;
        engine::AnimationAssets::LoadRig("humanoid/humanoid", rig);
        for (int i = 0; i < kHumanoids; ++i) {
            engine::GameObject& humanoid = engine::CreateObject("Humanoid");
            rig->Build(humanoid.GetTransform());
            auto& animator = humanoid.AddComponent<engine::Animator>();
            animator.controller = "humanoid";
            animator.SetBool("Run", true);
            humanoid.AddComponent<Footsteps>();
            auto& toggle = humanoid.AddComponent<RunToggle>();
            toggle.period = togglePeriod;
            toggle.phase = togglePeriod * static_cast<float>(i) / kHumanoids;
        }
        this->engine.Step(30);
    }
    engine::Engine engine;
};

void Run(benchmark::State& state, float togglePeriod) {
    Crowd crowd(togglePeriod);
    for (auto _ : state) crowd.engine.Step();
    int fading = 0;
    for (auto* animator : engine::FindObjectsOfType<engine::Animator>()) fading += animator->IsInTransition();
    state.counters["animators"] = kHumanoids;
    state.counters["fading"] = fading;
}

// Every humanoid running: one clip sampled per animator.
void SteadyRun(benchmark::State& state) { Run(state, 0.0f); }
BENCHMARK(SteadyRun)->Unit(benchmark::kMillisecond);

// Idle and Run swapped every 0.25 s with 0.2 s fades: most animators blend two clips every frame.
void CrossFading(benchmark::State& state) { Run(state, 0.25f); }
BENCHMARK(CrossFading)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
