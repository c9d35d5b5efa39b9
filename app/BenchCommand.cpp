#include "app/BenchCommand.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/FrameDraws.h"
#include "app/Runtime.h"
#include "app/TemporaryFolder.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonSceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScenarioInput.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiOverlay.h"
#include "engine/render/Window.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "engine/sim/Scenario.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace horde {
namespace {

using engine::Fault;
using Clock = std::chrono::steady_clock;

constexpr double kFrameLength = 1.0 / 60.0;
constexpr std::uint64_t kSeed = 1;

// The pursuers stand in rows across the street's walkable width (road and pavements), from a
// little ahead of the truck's start, in the game's three pursuer kinds in turn. The Godot scene of
// bench/peer places its bodies on the same grid.
constexpr int kColumns = 15;
constexpr float kSpacing = 1.2f;
constexpr float kFirstRow = 15.0f;
constexpr std::array<const char*, 3> kPursuers = {"zombies/pursuers/Normal", "zombies/pursuers/Acid",
                                                  "zombies/pursuers/Pudge"};

struct Scenario {
    const char* name;
    int scene;     // build index
    int level;     // stored before the scene starts: the level a player would be at
    int pursuers;  // placed ahead of the truck when the scene has loaded
    int frames;    // the default length
};

// Unplayed, the main street is lost at about 22 s when the truck's budget runs out; 40 s hold the
// whole level and the failure panel after it. The others run their first 10 s: the crowd caught
// up with the truck, the sniper's first groups walking up, the boss's first run, leap and throw.
// The 2,000 and 4,000 hordes show whether a pursuer's cost stays flat as the horde grows.
constexpr std::array kScenarios = {
    Scenario{"main", 1, 1, 0, 2400},             Scenario{"pursuers-100", 1, 1, 100, 600},
    Scenario{"pursuers-300", 1, 1, 300, 600},    Scenario{"pursuers-1000", 1, 1, 1000, 600},
    Scenario{"pursuers-2000", 1, 1, 2000, 600},  Scenario{"pursuers-4000", 1, 1, 4000, 600},
    Scenario{"sniper", 2, 2, 0, 600},            Scenario{"boss", 3, 3, 0, 600},
};

// The split of a frame by engine layer, in the table's order. Hooks and routines are the game's
// own code; "other" is input, the end of the frame and what the clock readings cost.
enum Layer { kHooks, kPhysics, kNavigation, kAnimation, kTweens, kUi, kParticles, kRender, kSwap, kOther, kLayerCount };
constexpr std::array<const char*, kLayerCount> kLayerNames = {"hooks", "physics", "nav",    "anim", "tweens",
                                                              "UI",    "fx",      "render", "swap", "other"};

// What one scenario measured, in milliseconds per frame unless named otherwise. Plain data: it
// comes back from the scenario's own process through a pipe.
struct Row {
    int frames = 0;
    double median = 0.0, p99 = 0.0, max = 0.0;
    std::array<double, kLayerCount> layers{};  // means over the frames
    FrameDraws mostDraws;                      // the frame with the most draw calls
    int triangles = -1;                        // the most in one frame; -1 when nothing was drawn
    double loadMilliseconds = 0.0;             // the scene and the pursuers
    double timesRealTime = 0.0;                // game seconds simulated per second of frames
    double peakMegabytes = 0.0;
};

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

Fault PlacePursuers(engine::AssetDatabase& assets, int count) {
    std::array<std::shared_ptr<const engine::Template>, kPursuers.size()> templates;
    for (std::size_t kind = 0; kind < kPursuers.size(); ++kind)
        if (auto fault = assets.Load(kPursuers[kind], templates[kind])) return fault;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& pursuer = engine::Instantiate(*templates[static_cast<std::size_t>(i) % templates.size()]);
        const float x = kSpacing * (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f);
        pursuer.GetTransform().SetPosition({x, 0.0f, kFirstRow + kSpacing * static_cast<float>(i / kColumns)});
    }
    return {};
}

// A hidden window whose GL context the renderer draws into each frame; the caller detaches the
// renderer before the window goes.
Fault AttachRenderer(engine::Engine& engine, std::unique_ptr<engine::Window>& window) {
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::unique_ptr<engine::GlRenderer> renderer;
    if (auto fault = engine::Window::Open(options, window)) return "--render: " + *fault;
    if (auto fault = engine::GlRenderer::Create(renderer)) return "--render: " + *fault;
    engine.GetSystem<engine::RenderSystem>()->Attach(std::move(renderer), window->DrawableWidth(), window->DrawableHeight());
    return {};
}

void CountDraws(const engine::Engine& engine, Row& row) {
    row.mostDraws.KeepMost(FrameDraws::Last(engine));
    row.triangles = std::max(row.triangles, engine.GetSystem<engine::RenderSystem>()->Stats().triangles);
}

void SplitByLayer(const engine::Engine& engine, const engine::FrameProfile& profile, Clock::duration swaps,
                  double meanFrame, Row& row) {
    using Pass = engine::FrameProfile::Pass;
    const auto of = [&](const auto* system) { return system ? profile.Seconds(*system) : 0.0; };
    std::array<double, kLayerCount>& layers = row.layers;
    layers[kHooks] = profile.Seconds(Pass::Hooks) + profile.Seconds(Pass::Routines);
    layers[kPhysics] = of(engine.GetSystem<engine::PhysicsSystem>());
    layers[kNavigation] = of(engine.GetSystem<engine::NavigationSystem>());
    layers[kAnimation] = of(engine.GetSystem<engine::AnimationSystem>());
    layers[kTweens] = of(engine.GetSystem<engine::TweenSystem>());
    layers[kUi] = of(engine.GetSystem<engine::UiSystem>()) + of(engine.GetSystem<engine::UiOverlay>());
    layers[kParticles] = of(engine.GetSystem<engine::ParticleSimulation>());
    layers[kRender] = of(engine.GetSystem<engine::RenderSystem>());
    layers[kSwap] = std::chrono::duration<double>(swaps).count();
    for (double& layer : layers) layer *= 1000.0 / row.frames;
    layers[kOther] = meanFrame - std::accumulate(layers.begin(), layers.begin() + kOther, 0.0);
}

void Summarise(std::vector<double>& costs, Row& row) {
    std::sort(costs.begin(), costs.end());
    const std::size_t n = costs.size();
    row.frames = static_cast<int>(n);
    row.median = costs[n / 2];
    row.p99 = costs[std::min(n - 1, static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n))) - 1)];
    row.max = costs.back();
}

// One scenario from its scene's load to its last frame, in this process.
Fault Measure(const Scenario& scenario, const BenchOptions& options, Row& row) {
    engine::Log::SetEcho(false);
    RegisterAllTypes();
    TemporaryFolder data("horde-bench");
    if (data.fault) return data.fault;
    engine::OpenLocalServices(data.path);
    engine::KeyValueStore::Current().SetAll({{"Level", scenario.level}, {"LevelPassed", scenario.level}});

    std::unique_ptr<engine::Window> window;  // outlives the engine, whose renderer draws into it
    std::shared_ptr<engine::AssetDatabase> assets;
    if (auto fault = OpenAssets(options.assetsDir, assets)) return fault;
    engine::Engine engine({kSeed, kFrameLength});
    if (auto fault = SetUpGame(engine, *assets, std::make_shared<engine::JsonSceneLoader>(assets), nullptr)) return fault;
    if (options.render)
        if (auto fault = AttachRenderer(engine, window)) return fault;
    engine::Scenario script;
    engine::Scenario::RunOptions playing;
    if (!options.script.empty()) {
        if (auto fault = engine::Scenario::Read(options.script, script)) return fault;
        playing.pointer = engine::ScenarioPointer(engine);
    }
    engine::Scenario::Player player(script, engine, *assets, playing);

    const Clock::time_point loadStart = Clock::now();
    Fault fault = engine.LoadSceneNow(scenario.scene);
    if (!fault) fault = PlacePursuers(*assets, scenario.pursuers);
    row.loadMilliseconds = Milliseconds(Clock::now() - loadStart);

    const int frames = options.frames.value_or(options.script.empty() ? scenario.frames : static_cast<int>(player.EndFrame()));
    std::vector<double> costs;
    costs.reserve(static_cast<std::size_t>(frames));
    engine::FrameProfile profile;
    engine.AttachProfile(&profile);
    const double gameStart = engine::Time::time;
    Clock::duration swaps{};
    for (int i = 0; i < frames && !fault; ++i) {
        if ((fault = player.BeforeFrame(i))) break;  // the script's steps are the player's doing, not the frame's
        const Clock::time_point start = Clock::now();
        engine.Step();
        if (window) {
            // Software GL does most of its drawing when the buffers are swapped: the frame ends there.
            const Clock::time_point drawn = Clock::now();
            window->Swap();
            swaps += Clock::now() - drawn;
        }
        costs.push_back(Milliseconds(Clock::now() - start));
        if (window) CountDraws(engine, row);
    }
    engine.AttachProfile(nullptr);
    if (window) engine.GetSystem<engine::RenderSystem>()->Detach();
    if (fault) return fault;

    const double wallMilliseconds = std::accumulate(costs.begin(), costs.end(), 0.0);
    row.timesRealTime = (engine::Time::time - gameStart) * 1000.0 / wallMilliseconds;
    Summarise(costs, row);
    SplitByLayer(engine, profile, swaps, wallMilliseconds / frames, row);
    return {};
}

bool ReadAll(int from, std::string& out) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) return false;
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

void WriteAll(int to, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = ::write(to, bytes, size);
        if (put <= 0) return;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
}

// Each scenario runs in a process of its own, so that its peak memory is its own and nothing one
// scene left in the game's statics reaches the next. The child sends back its row, or its fault's
// text; its exit status says which.
Fault MeasureInChild(const Scenario& scenario, const BenchOptions& options, Row& row, bool& died) {
    int channel[2];
    if (::pipe(channel) != 0) return "cannot make a pipe to the scenario's process";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return "cannot start the scenario's process";
    if (child == 0) {
        ::close(channel[0]);
        Row measured;
        const Fault fault = Measure(scenario, options, measured);
        if (fault)
            WriteAll(channel[1], fault->data(), fault->size());
        else
            WriteAll(channel[1], &measured, sizeof measured);
        ::_exit(fault ? 2 : 0);
    }
    ::close(channel[1]);
    std::string sent;
    const bool read = ReadAll(channel[0], sent);
    ::close(channel[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    died = !WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2);
    if (died) return WIFSIGNALED(status) ? fmt::format("the run died of signal {}", WTERMSIG(status)) : "the run failed";
    if (WEXITSTATUS(status) == 2) return sent;
    if (!read || sent.size() != sizeof row) return "the run's figures did not come back";
    std::memcpy(&row, sent.data(), sizeof row);
    row.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return {};
}

void PrintHeader(std::ostream& out) {
    std::string line = fmt::format("{:<14} {:>6} {:>7} {:>7} {:>7} {:>10} |", "scenario", "frames", "median", "p99", "max",
                                   "us/pursuer");
    for (const char* layer : kLayerNames) line += fmt::format(" {:>6}", layer);
    line += fmt::format(" | {:>5} {:>7} | {:>7} {:>7} {:>7}", "draws", "tris", "load ms", "peak MB", "x real");
    out << "ms per whole frame of " << fmt::format("{:.4f}", kFrameLength)
        << " s, the buffer swap included when drawn (median, p99, max over the frames; us/pursuer: the median in "
           "microseconds over the pursuers placed; each layer a mean per frame)\n"
        << line << "\n";
}

void PrintRow(std::ostream& out, const Scenario& scenario, const Row& row) {
    const std::string perPursuer =
        scenario.pursuers > 0 ? fmt::format("{:.2f}", row.median * 1000.0 / scenario.pursuers) : std::string("-");
    std::string line = fmt::format("{:<14} {:>6} {:>7.3f} {:>7.3f} {:>7.3f} {:>10} |", scenario.name, row.frames, row.median,
                                   row.p99, row.max, perPursuer);
    for (double layer : row.layers) line += fmt::format(" {:>6.3f}", layer);
    const auto drawn = [](int figure) { return figure < 0 ? std::string("-") : std::to_string(figure); };
    line += fmt::format(" | {:>5} {:>7} | {:>7.0f} {:>7.1f} {:>7.1f}", drawn(row.mostDraws.total), drawn(row.triangles),
                        row.loadMilliseconds, row.peakMegabytes, row.timesRealTime);
    out << line << std::endl;
}

std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const Scenario& scenario : kScenarios) names.emplace_back(scenario.name);
    return names;
}

}  // namespace

CLI::App& AddBenchCommand(CLI::App& app, BenchOptions& options) {
    CLI::App& bench = *app.add_subcommand("bench", "time the game's scenes headless, frame by frame, and print a table");
    CLI::Option* scenario = bench.add_option("--scenario", options.scenario, "one of them (default: every one)")
                                ->check(CLI::IsMember(ScenarioNames()));
    bench.add_option("--frames", options.frames, "frames of 1/60 s to time (default: each scenario's own)")
        ->check(CLI::Range(1, 1000000));
    bench.add_flag("--render", options.render, "draw each frame into a hidden window (needs a display, e.g. xvfb-run -a)");
    bench.add_option("--script", options.script, "a script of timed steps that plays the scenario's scene, as in horde sim")
        ->needs(scenario);
    bench.add_option("--assets", options.assetsDir, "assets root (default: the project's assets/)");
    return bench;
}

int RunBench(const BenchOptions& options, std::ostream& out, std::ostream& errors) {
    PrintHeader(out);
    std::vector<std::string> worstFrames;  // under the table, where they do not break its columns
    for (const Scenario& scenario : kScenarios) {
        if (!options.scenario.empty() && options.scenario != scenario.name) continue;
        Row row;
        bool died = false;
        if (auto fault = MeasureInChild(scenario, options, row, died)) {
            errors << "horde bench: " << scenario.name << ": " << engine::OneLine(*fault) << "\n";
            return died ? 1 : 2;
        }
        PrintRow(out, scenario, row);
        if (options.render) worstFrames.push_back(fmt::format("most draws of {}: {}", scenario.name, row.mostDraws.Describe()));
    }
    for (const std::string& line : worstFrames) out << line << "\n";
    return 0;
}

}  // namespace horde
