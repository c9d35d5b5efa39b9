// 10,000 running tweens of assorted kinds: the cost of advancing them one frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

// Chooses the kind by index % 5, so 10,000 consecutive indices start 2,000 tweens of each kind,
// and index 7 is a Scale. Each is given loops of -1, so the mix keeps its size while it is timed.
void StartMix(engine::Transform& target, int index) {
    using engine::Tween;
    const glm::vec3 somewhere(engine::Random::Range(-10.0f, 10.0f), 0.0f, engine::Random::Range(-10.0f, 10.0f));
    switch (index % 5) {
        case 0: Tween::Move(target, somewhere, 2.0f).SetLoops(-1, engine::LoopType::Yoyo); break;
        case 1: Tween::Rotate(target, {0, 180, 0}, 2.0f).SetLoops(-1).SetEase(engine::Ease::InOutSine); break;
        case 2: Tween::Scale(target, 2.0f, 1.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::OutBack); break;
        case 3: Tween::ShakePosition(target, 3.0f, 0.5f).SetLoops(-1); break;
        case 4: Tween::Path(target, {{0, 0, 5}, {5, 0, 5}, {5, 0, 0}}, 3.0f).SetLoops(-1).SetRelative(); break;
    }
}

void AdvanceTenThousandTweens(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    auto& tweens = engine.AddSystem<engine::TweenSystem>();
    constexpr int kTweens = 10000;
    // Every tween gets an object of its own, so no two of them write the same transform.
    for (int i = 0; i < kTweens; ++i) StartMix(engine::CreateObject("mover").GetTransform(), i);
    engine.Step();  // every tween has read its start
    for (auto _ : state) {
        // The loop calls the tween system directly instead of stepping the engine, so it sets both
        // clocks itself, to one frame at 60 Hz.
        engine::Time::deltaTime = engine::Time::unscaledDeltaTime = 1.0f / 60.0f;
        tweens.AdvanceTweens();
    }
    state.counters["tweens"] = tweens.Count();
}
BENCHMARK(AdvanceTenThousandTweens)->Unit(benchmark::kMillisecond);

// The same tweens inside whole frames, with the rest of an empty frame loop around them.
void TenThousandTweensInTheFrameLoop(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine.AddSystem<engine::TweenSystem>();
    for (int i = 0; i < 10000; ++i) StartMix(engine::CreateObject("mover").GetTransform(), i);
    // No untimed step comes first here, unlike above: the first iteration also includes the tweens
    // reading their start.
    for (auto _ : state) engine.Step();
}
BENCHMARK(TenThousandTweensInTheFrameLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
