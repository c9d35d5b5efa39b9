// A crowd of bodies leaving the world at once, as a level's pursuers do when the level ends: the
// cost per body should stay flat as the crowd grows. The argument is the crowd's size.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

void RemoveCrowd(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<engine::Engine> engine;  // torn down untimed, at the next setting up
    for (auto _ : state) {
        state.PauseTiming();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem<engine::PhysicsSystem>();
        std::vector<engine::Rigidbody*> crowd;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = engine::CreateObject("body");
            object.GetTransform().SetPosition({static_cast<float>(i % 64) * 1.5f, 1.0f, static_cast<float>(i / 64) * 1.5f});
            object.AddComponent<engine::SphereCollider>().radius = 0.5f;
            crowd.push_back(&object.AddComponent<engine::Rigidbody>());
        }
        engine->Frame(0.02);
        state.ResumeTiming();
        for (engine::Rigidbody* body : crowd) body->GetGameObject().SetActive(false);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(RemoveCrowd)->Arg(1000)->Arg(4000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
