/*
 * Runs one scene without a window, from command-line options to an exit code. The options are
 * filled while the command line is parsed; RunSim then quiets the log, routes service faults to
 * the error stream and calls Run, which does the work in a fixed order: check options, open the
 * data, build the engine, open the services, load the scene, play the script. Each stage returns a
 * fault instead of printing it, so RunSim alone turns the outcome into one line and code 2. The
 * types must already be registered, as nothing here does that.
 */
#include "app/SimCommand.h"

#include "app/AssetRoot.h"
#include "app/OptionChecks.h"
#include "app/Runtime.h"
#include "app/Seed.h"
#include "app/TemporaryFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioDumpSection.h"
#include "engine/audio/SilentAudio.h"
#include "engine/assets/JsonSceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScenarioInput.h"
#include "engine/render/Window.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "engine/services/ServiceDumpSections.h"
#include "engine/services/ServiceFaults.h"
#include "engine/sim/DumpFile.h"
#include "engine/sim/Scenario.h"
#include "engine/ui/UiDumpSection.h"

namespace horde {
namespace fs = std::filesystem;
using engine::Fault;

namespace {

// The index under which a scene file joins the build list, so that it loads by index like any
// other scene.
constexpr int kSceneFileIndex = -1;

Fault CheckOptions(const SimOptions& options) {
    // Equal truth values mean that both were given or neither was: with --scene 0 and no file it
    // compares true with false and passes.
    if (options.scene.has_value() == !options.sceneFile.empty()) return "give one of --scene INDEX or --scene-file PATH";
    using engine::Scenario;
    // The range is tested by negation so that NaN, which fails every comparison, is refused too.
    // The lower bound also keeps 1.0 / fps in Run from dividing by zero.
    if (!(options.fps >= 1 && options.fps <= Scenario::kMaxFps))
        return fmt::format("--fps: expected 1 to {} frames per second", Scenario::kMaxFps);
    if (options.seconds && !(*options.seconds >= 0 && *options.seconds <= Scenario::kLongestRun))
        return fmt::format("--seconds: expected 0 to {} seconds", Scenario::kLongestRun);
    // Rounded to the nearest frame: at 60 fps, 0.005 s is 0.3 of a frame, rounds to 0 and is
    // refused, while 0.01 s is 0.6, rounds to 1 and passes. Exactly 0 seconds is allowed.
    if (options.seconds && *options.seconds > 0 && std::llround(*options.seconds * options.fps) < 1)
        return fmt::format("--seconds: {} s is less than one frame at {} frames per second", *options.seconds, options.fps);
    std::error_code unreadable;
    if (!options.sceneFile.empty() && !fs::is_regular_file(options.sceneFile, unreadable))
        return options.sceneFile + ": no such scene file";
    return {};
}

Fault ReadSelectors(const SimOptions& options, std::vector<engine::Selector>& out) {
    for (const std::string& text : options.select) {
        engine::Selector selector;
        if (auto fault = engine::Selector::Parse(text, selector)) return "--select: " + *fault;
        out.push_back(std::move(selector));
    }
    return {};
}

void StoreLevel(const SimOptions& options) {
    if (!options.level) return;
    engine::KeyValueStore::Current().SetAll({{"Level", *options.level}, {"LevelPassed", *options.level}});
}

Fault LoadFirstScene(engine::Engine& engine, const SimOptions& options) {
    // CheckOptions has made sure that exactly one source is set, so no --scene means that Run has
    // registered the scene file under kSceneFileIndex.
    return engine.LoadSceneNow(options.scene ? *options.scene : kSceneFileIndex);
}

Fault Run(const SimOptions& options) {
    if (auto fault = CheckOptions(options)) return fault;
    engine::WindowOptions screen;
    if (!options.size.empty())
        if (auto fault = engine::ParseWindowSize(options.size, screen)) return "--size: " + *fault;
    std::vector<engine::Selector> select;
    if (auto fault = ReadSelectors(options, select)) return fault;

    std::shared_ptr<engine::AssetDatabase> assets;
    if (auto fault = OpenAssets(options.assetsDir, assets)) return fault;
    engine::Scenario scenario;
    if (!options.script.empty())
        if (auto fault = engine::Scenario::Read(options.script, scenario)) return fault;

    // Made only when no data directory was given. It is declared before the engine and so
    // destroyed after it, on every return from here on, which keeps the folder in place for as
    // long as the engine exists.
    std::optional<TemporaryFolder> temporary;
    if (options.dataDir.empty()) temporary.emplace("horde-sim");
    if (temporary && temporary->fault) return temporary->fault;
    const fs::path dataDir = temporary ? temporary->path : fs::path(options.dataDir);

    engine::Screen::width = screen.width;
    engine::Screen::height = screen.height;
    engine::Engine engine({options.seed, 1.0 / options.fps});
    auto loader = std::make_shared<engine::JsonSceneLoader>(assets);
    if (auto fault = SetUpGame(engine, *assets, loader, nullptr)) return fault;
    if (!options.sceneFile.empty()) {
        // The file needs both halves: an entry in the build list, named after the file without its
        // extension, and the path given to the loader under the same index. The engine shares this
        // loader, so it sees the addition.
        std::vector<engine::SceneEntry> buildList = engine.Scenes().GetBuildList();
        buildList.push_back({kSceneFileIndex, fs::path(options.sceneFile).stem().string(), options.sceneFile});
        engine.Scenes().SetBuildList(std::move(buildList));
        loader->AddExternalScene(kSceneFileIndex, options.sceneFile);
    }
    // Checked before the services open, so a wrong index leaves a given data directory without the
    // new level.
    if (options.scene && !engine.Scenes().Find(*options.scene))
        return "--scene: " + std::to_string(*options.scene) + " is not in the build list";

    engine::OpenLocalServices(dataDir);
    engine::AddServiceDumpSections();
    engine::Audio::Use(std::make_unique<engine::SilentAudio>());  // headless: a fresh record and no device
    engine::AddAudioDumpSection();
    engine::AddUiDumpSection();
    // Needs the store that OpenLocalServices has just set up, and must come before the scene
    // loads, so that the scene finds the level there: --level 7 writes 7 to both keys.
    StoreLevel(options);
    if (auto fault = LoadFirstScene(engine, options)) return fault;

    engine::Scenario::RunOptions run;
    // A negative value stands for no --seconds, since 0 is a length the user may ask for.
    run.seconds = options.seconds.value_or(-1.0);
    run.select = std::move(select);
    run.pointer = engine::ScenarioPointer(engine);
    engine::DumpFile dumps(options.dump);
    // Without --dump the callback stays unset. It holds `dumps` by reference, so it must not be
    // called after this function returns.
    if (!options.dump.empty()) run.dump = [&dumps](const engine::Json& dump) { return dumps.Write(dump); };
    Fault fault = scenario.Run(engine, *assets, run);
    // The run's own fault comes first; closing the file can add one only after a run that
    // succeeded. Either kind discards the dumps.
    if (!fault) fault = dumps.Close();
    if (fault) dumps.Discard();
    return fault;
}

}  // namespace

// The parser keeps references to the fields of `options` and writes them during parsing, so the
// struct must outlive that. Only --level and --seed are checked there; the other limits are tested
// in Run.
CLI::App& AddSimCommand(CLI::App& app, SimOptions& options) {
    CLI::App& sim = *app.add_subcommand(
        "sim", "run one scene headless on the virtual clock, driven by a script, and write JSON state dumps");
    sim.add_option("--scene", options.scene, "build index of the scene to run")->type_name("INDEX");
    sim.add_option("--scene-file", options.sceneFile, "a scene file to run instead of a build index")->type_name("FILE");
    sim.add_option("--level", options.level, "level number stored as Level and LevelPassed before the scene starts")
        ->check(LevelNumber())
        ->type_name("N");
    sim.add_option("--seed", options.seed, "seed of the random generator (default 1, so that runs repeat)")
        ->check(SeedText())
        ->type_name("SEED");
    sim.add_option("--fps", options.fps, "frames per second of the virtual clock (default 60)")->type_name("FPS");
    sim.add_option("--size", options.size, "size of the headless screen in pixels (default 540x960)")->type_name("WxH");
    sim.add_option("--seconds", options.seconds, "virtual seconds to run (default: the script's last step, plus one frame)")
        ->type_name("SECONDS");
    sim.add_option("--script", options.script, "a script of timed steps: pointer input, calls, field sets, dumps")
        ->type_name("FILE");
    sim.add_option("--dump", options.dump, "where to write the state dumps as JSON (/dev/stdout works)")->type_name("FILE");
    sim.add_option("--select", options.select, "objects to dump: /A/B, name:X or type:T, each optionally with #k")
        ->type_name("SELECTOR");
    sim.add_option("--data-dir", options.dataDir, "data directory for the store and reports (default: a fresh temporary one)")
        ->type_name("DIR");
    sim.add_option("--assets", options.assetsDir, kAssetsOptionHelp)->type_name("DIR");
    return sim;
}

int RunSim(const SimOptions& options, std::ostream& errors) {
    engine::Log::SetEcho(false);
    // The log stays quiet for the dumps, but a store moved aside or not saved is told at once.
    engine::ServiceFaults::SetSink([&errors](const std::string& line) {
        errors << "horde sim: " << engine::OneLine(line) << "\n";
    });
    // The headless screen belongs to the process: a run inside a test leaves it as it was.
    const int width = engine::Screen::width;
    const int height = engine::Screen::height;
    Fault fault = Run(options);
    engine::Screen::width = width;
    engine::Screen::height = height;
    // The sink refers to `errors`, which belongs to the caller, so it must not stay set. By now
    // Run has destroyed its engine, so faults reported during that are still told.
    engine::ServiceFaults::SetSink(nullptr);
    if (fault) {
        errors << "horde sim: " << engine::OneLine(*fault) << "\n";
        return 2;
    }
    return 0;
}

}  // namespace horde
