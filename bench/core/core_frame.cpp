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
    // Each frame hands control to a sub-routine that waits a frame and one that ends at once.
    engine::Routine OneFrame() { co_await engine::WaitFrame(); }
    engine::Routine NoWait() { co_return; }
    engine::Routine NestedEveryFrame() {
        for (;;) {
            co_await OneFrame();
            co_await NoWait();
        }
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

// Frames with 1,000 routines of one kind on one behaviour.
void ResumeThousand(benchmark::State& state, engine::Routine (Sleeper::*routine)()) {
    engine::Log::SetEcho(false);
    engine::Engine engine;
    auto& object = engine::CreateObject("o");
    auto& sleeper = object.AddComponent<Sleeper>();
    for (int i = 0; i < 1000; ++i) sleeper.StartRoutine((sleeper.*routine)());
    engine.Step();
    for (auto _ : state) engine.Step();
}

// 1,000 routines resumed every frame.
void ResumeManyRoutines(benchmark::State& state) { ResumeThousand(state, &Sleeper::EveryFrame); }
BENCHMARK(ResumeManyRoutines)->Unit(benchmark::kMillisecond);

// 1,000 routines that await sub-routines every frame: the hand-off between routines.
void ResumeNestedRoutines(benchmark::State& state) { ResumeThousand(state, &Sleeper::NestedEveryFrame); }
BENCHMARK(ResumeNestedRoutines)->Unit(benchmark::kMillisecond);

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
