// The landed main scene run headless as `horde sim` runs it, no input given: the median cost of
// one frame at three points of the street, how much faster than real time its first 120 s simulate, and the cost of a horde of
// spawned zombies (the time to spawn them and the median frame with them there) for several
// horde sizes, so that both can be seen to grow in step with the number, and the median frame with
// a horde of pursuers running after the truck over the navigation mesh. Figures are for one
// core: run it as `taskset -c 2 build/release/bench/game/bench_game_main_scene`. The sniper and boss
// scenes' median frames are measured beside it, over their first 10 s: the scope and the first group
// walking up; the boss's first run, leap and throw.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/Runtime.h"
#include "app/TemporaryFolder.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonSceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/services/LocalServices.h"
#include "game/enemies/Zombie.h"
#include "game/player/PlayerTruck.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMainScene = 1;
constexpr int kSniperScene = 2;
constexpr int kBossScene = 3;

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// An engine with the game's systems and a scene loaded, its store in a folder of its own.
class Game {
public:
    explicit Game(int scene = kMainScene) {
        engine::Log::SetEcho(false);
        static const bool registered = (horde::RegisterAllTypes(), true);
        (void)registered;
        if (data.path.empty()) {
            error = "no temporary folder for the store could be made";
            return;
        }
        engine::OpenLocalServices(data.path);
        if (auto fault = horde::OpenAssets(HORDE_SOURCE_DIR "/assets", assets))
            error = *fault;
        else if (auto setUpFault = horde::SetUpGame(engine, *assets, std::make_shared<engine::JsonSceneLoader>(assets), nullptr))
            error = *setUpFault;
        else if (auto loadFault = engine.LoadSceneNow(scene))
            error = *loadFault;
    }

    // The median of `frames` frames, in milliseconds.
    double MedianFrame(int frames) {
        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const Clock::time_point start = Clock::now();
            engine.Step();
            times.push_back(Milliseconds(Clock::now() - start));
        }
        std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
        return times[static_cast<std::size_t>(frames / 2)];
    }

    // A folder for each run, so that runs side by side keep their stores apart.
    const horde::TemporaryFolder data{"horde-bench-main-scene"};
    engine::Engine engine;
    std::shared_ptr<engine::AssetDatabase> assets;
    std::string error;
};

// One iteration: 10 s of the main scene, frame by frame, after the first N s: at 0 the street
// before its first zone, at 20 and 40 with the zones' pursuers chasing the truck and the first
// groups and marauders shown.
void MainSceneFrame(benchmark::State& state) {
    double median = 0.0;
    for (auto _ : state) {
        Game game;
        if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
        game.engine.RunFor(static_cast<double>(state.range(0)));
        median = game.MedianFrame(600);
    }
    state.counters["medianFrameMs"] = median;
}
BENCHMARK(MainSceneFrame)->Arg(0)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(3);

// One iteration: 10 s of the sniper (2) or the boss (3) scene, frame by frame.
void SceneFrame(benchmark::State& state) {
    double median = 0.0;
    for (auto _ : state) {
        Game game(static_cast<int>(state.range(0)));
        if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
        median = game.MedianFrame(600);
    }
    state.counters["medianFrameMs"] = median;
}
BENCHMARK(SceneFrame)->Arg(kSniperScene)->Arg(kBossScene)->Unit(benchmark::kMillisecond)->Iterations(3);

// One iteration: the main scene loaded, then its first 120 s simulated.
void MainScene120Seconds(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        Game game;
        if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
        const Clock::time_point start = Clock::now();
        game.engine.RunFor(120.0);
        simulated = std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["timesRealTime"] = 120.0 / simulated;
}
BENCHMARK(MainScene120Seconds)->Unit(benchmark::kMillisecond)->Iterations(3);

// One iteration: N copies of one of the scene's zombies spawned on a grid ahead of the truck,
// then 2 s with them there.
void SpawnedZombies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double spawnMs = 0.0, median = 0.0;
    for (auto _ : state) {
        Game game;
        if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
        const Zombie* original = engine::FindObjectOfType<Zombie>();
        if (!original) return state.SkipWithError("the main scene has no zombie to copy");
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < count; ++i) {
            engine::GameObject& copy = engine::Instantiate(original->GetGameObject());
            copy.GetTransform().SetPosition({2.0f * static_cast<float>(i % 40) - 40.0f, 0.0f, 40.0f + 2.0f * static_cast<float>(i / 40)});
        }
        spawnMs = Milliseconds(Clock::now() - start);
        median = game.MedianFrame(120);
    }
    state.counters["spawnMs"] = spawnMs;
    state.counters["spawnUsPerZombie"] = spawnMs * 1000.0 / count;
    state.counters["medianFrameMs"] = median;
}
BENCHMARK(SpawnedZombies)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

// How well a horde keeps its shape: how many of the agents still on the mesh have sunk halfway
// into a neighbour, and how many have closed in on the truck. A cheaper crowd must not buy its
// speed with bodies inside each other.
struct HordeShape {
    int sunk = 0;
    int nearTruck = 0;
};

HordeShape ShapeOf(const std::vector<engine::Ref<engine::NavAgent>>& agents) {
    constexpr float kCloseToTruck = 5.0f;
    std::vector<glm::vec2> ground;
    float radius = 0.0f;
    for (const auto& agent : agents)
        if (agent && agent->IsOnNavMesh()) {
            const glm::vec3 at = agent->GetTransform().GetPosition();
            ground.emplace_back(at.x, at.z);
            radius = agent->radius;
        }
    HordeShape shape;
    for (std::size_t i = 0; i < ground.size(); ++i)
        for (std::size_t j = 0; j < ground.size(); ++j)
            if (i != j && glm::distance(ground[i], ground[j]) < radius) {
                ++shape.sunk;
                break;
            }
    if (const auto* truck = engine::FindObjectOfType<PlayerTruck>()) {
        const glm::vec3 at = truck->GetTransform().GetPosition();
        shape.nearTruck = static_cast<int>(std::count_if(ground.begin(), ground.end(), [&](const glm::vec2& point) {
            return glm::distance(point, glm::vec2(at.x, at.z)) < kCloseToTruck;
        }));
    }
    return shape;
}

// One iteration: N of the street's pursuers spawned in rows across the road ahead of the truck,
// 1 s for them to find their way, then 2 s of them running after it.
void PursuingZombies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int kAcross = 16;  // the road and both pavements, a metre apart
    double median = 0.0;
    int onMesh = 0;
    HordeShape shape;
    for (auto _ : state) {
        Game game;
        if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
        std::shared_ptr<const engine::Template> pursuer;
        if (auto fault = game.assets->Load("zombies/pursuers/Normal", pursuer)) return state.SkipWithError(fault->c_str());
        std::vector<engine::Ref<engine::NavAgent>> agents;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& copy = engine::Instantiate(*pursuer);
            copy.GetTransform().SetPosition({static_cast<float>(i % kAcross) - 7.5f, 0.0f, 20.0f + 1.2f * static_cast<float>(i / kAcross)});
            agents.emplace_back(copy.GetComponent<engine::NavAgent>());
        }
        game.engine.RunFor(1.0);
        median = game.MedianFrame(120);
        onMesh = static_cast<int>(std::count_if(agents.begin(), agents.end(), [](const auto& agent) { return agent && agent->IsOnNavMesh(); }));
        shape = ShapeOf(agents);
    }
    state.counters["medianFrameMs"] = median;
    state.counters["onNavMesh"] = onMesh;
    state.counters["sunkHalfway"] = shape.sunk;
    state.counters["nearTruck"] = shape.nearTruck;
}
BENCHMARK(PursuingZombies)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

// One iteration: N of the gun's bullets spawned in one frame at one muzzle, as a script's spawn
// steps place them, then the second of play that follows. Their layer ignores itself and the
// broadphase never looks its members up against each other, so both times should grow in step
// with N: the time to spawn them and the second's time, in milliseconds, and the second's time
// per bullet.
void BulletsInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double spawnMs = 0.0, secondMs = 0.0;
    for (auto _ : state) {
        Game game;
        if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
        std::shared_ptr<const engine::Template> bullet;
        if (auto fault = game.assets->Load("Bullet", bullet)) return state.SkipWithError(fault->c_str());
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < count; ++i) engine::Instantiate(*bullet).GetTransform().SetPosition({0.0f, 2.0f, 10.0f});
        game.engine.Step();  // the bullets join the world
        const Clock::time_point spawned = Clock::now();
        game.engine.RunFor(1.0);
        spawnMs = Milliseconds(spawned - start);
        secondMs = Milliseconds(Clock::now() - spawned);
    }
    state.counters["spawnMs"] = spawnMs;
    state.counters["secondMs"] = secondMs;
    state.counters["secondUsPerBullet"] = secondMs * 1000.0 / count;
}
BENCHMARK(BulletsInOneFrame)->Arg(1000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
