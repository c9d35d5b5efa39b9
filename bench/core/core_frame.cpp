// The cost of the frame loop with many behaviours and many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class Idle : public engine::Behaviour {
public:
    void Update() override {}
};

class Sleeper : public engine::Behaviour {
public:
    engine::Routine SleepLong() { co_await engine::WaitSeconds(1e9); }
    engine::Routine EveryFrame() {
        for (;;) co_await engine::WaitFrame();
    }
};

// 10,000 behaviours with an empty Update and 10,000 routines waiting on seconds.
void FrameWithManyBehaviours(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i) {
        auto& object = engine::CreateObject("o");
        object.AddComponent<Idle>();
        object.AddComponent<Sleeper>().StartRoutine(object.GetComponent<Sleeper>()->SleepLong());
    }
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(FrameWithManyBehaviours)->Unit(benchmark::kMillisecond);

// 1,000 routines resumed every frame.
void ResumeManyRoutines(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    auto& object = engine::CreateObject("o");
    auto& sleeper = object.AddComponent<Sleeper>();
    for (int i = 0; i < 1000; ++i) sleeper.StartRoutine(sleeper.EveryFrame());
    engine.Step();
    for (auto _ : state) engine.Step();
}
BENCHMARK(ResumeManyRoutines)->Unit(benchmark::kMillisecond);

class Unique : public engine::Behaviour {};

// A search by type for the one component of its type, in scenes of growing size: the lists by
// type keep it at the same cost whatever the number of other objects.
void FindTheOneOfItsType(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine::CreateObject("o").AddComponent<Idle>();
    engine::CreateObject("unique").AddComponent<Unique>();
    for (auto _ : state) benchmark::DoNotOptimize(engine::FindObjectOfType<Unique>());
}
BENCHMARK(FindTheOneOfItsType)->Arg(100)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
