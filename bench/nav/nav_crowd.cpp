// 300 agents chasing one moving target down a street: the cost of a navigation frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavigationSystem.h"

namespace {

void CrowdChasingAMovingTarget(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    auto& navigation = engine.AddSystem<engine::NavigationSystem>();
    auto& street = engine::CreateObject("street").AddComponent<engine::NavSurface>();
    // Centred at y = -0.1 and 0.2 high, the street has its top at y = 0, where the agents are
    // placed; along z it runs from -10 to 310, past both ends of the target's path.
    street.GetTransform().SetPosition({0, -0.1f, 150});
    street.size = {12, 0.2f, 320};
    for (int i = 0; i < 10; ++i) {  // parked cars to steer around
        auto& car = engine::CreateObject("car").AddComponent<engine::NavSurface>();
        // Cars alternate sides every 25 units: i = 0 stands at x = -3.5, z = 20 and i = 9 at x =
        // 3.5, z = 245.
        car.GetTransform().SetPosition({i % 2 ? 3.5f : -3.5f, 0.75f, 20.0f + i * 25.0f});
        car.size = {2, 1.5f, 4.5f};
        car.walkable = false;
    }
    navigation.Build(engine.ActiveScene());
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < 300; ++i) {
        auto& object = engine::CreateObject("zombie");
        object.GetTransform().SetPosition({engine::Random::Range(-5.0f, 5.0f), 0, engine::Random::Range(10.0f, 250.0f)});
        agents.push_back(&object.AddComponent<engine::NavAgent>());
    }
    glm::vec3 target{0, 0, 0};
    for (auto _ : state) {
        // The target moves at 8 units per second for 60 frames a second, about 0.133 a frame, so
        // it jumps back to the start after some 2,250 frames and the agents must turn round.
        target.z += 8.0f / 60.0f;
        if (target.z > 300) target.z = 0;
        for (auto* agent : agents) agent->SetDestination(target);
        engine.Step();
    }
}
BENCHMARK(CrowdChasingAMovingTarget)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
