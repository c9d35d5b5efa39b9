#include "app/PlayCommand.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "app/AssetRoot.h"
#include "app/AutoplayCommand.h"
#include "app/AutoplayWatch.h"
#include "app/DisplayServer.h"
#include "app/OptionChecks.h"
#include "app/Runtime.h"
#include "app/Seed.h"
#include "app/TemporaryFolder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RunWindowed.h"
#include "engine/services/Analytics.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "engine/sim/Scenario.h"
#include "engine/sim/StateDump.h"
#include "game/bot/BotInput.h"
#include "game/flow/GameSettings.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StartScreen.h"

namespace horde {
namespace {

// Plays a script in the window, each step before the frame it is due in, as `horde sim` does on
// the virtual clock: for screenshots of a given moment and for showing a bug.
class ScriptInWindow : public engine::System {
public:
    ScriptInWindow(const engine::Scenario& script, engine::Engine& engine, engine::AssetDatabase& assets,
                   engine::ScriptedPointer& pointer)
        : player(script, engine, assets, Options(pointer)) {}

    // The first fault is logged and stops the script for good; the window goes on running without
    // further steps.
    void SampleInput() override {
        if (failed) return;
        // The player is asked for the frame one below the engine's count, so a count of 1 plays
        // the steps of frame 0.
        if (auto fault = player.BeforeFrame(engine::Time::frameCount - 1)) {
            engine::Log::Error("{}", *fault);
            failed = true;
        }
    }

private:
    static engine::Scenario::RunOptions Options(engine::ScriptedPointer& pointer) {
        engine::Scenario::RunOptions options;
        options.pointer = &pointer;
        return options;
    }

    engine::Scenario::Player player;
    bool failed = false;
};

// The state as the window left it: where the crosshair stood, how many frames ran in how long.
bool WriteDump(const std::string& file) {
    std::ofstream out(file);
    out << engine::Json{{"dumps", engine::Json::array({engine::StateDump::Capture("end")})}}.dump(2) << "\n";
    return static_cast<bool>(out);
}

void ToggleMuteOnM(const SDL_Event& event) {
    // SDL sends repeated key-down events while a key is held; without the repeat test, holding M
    // would flip the sound on and off.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_m && !event.key.repeat) engine::Audio::Current().ToggleMute();
}

}  // namespace

CLI::App& AddPlayCommand(CLI::App& app, PlayOptions& options) {
    CLI::App& play =
        *app.add_subcommand("play", "play the game in a window: drag to aim, hold to fire (the default command)");
    play.add_option("--scene", options.scene,
                    "build index of the scene to start in, as assets/build.json lists them (default 0, the loading scene)")
        ->type_name("INDEX");
    play.add_option("--size", options.size, "window size in pixels (default 540x960)")->type_name("WxH");
    play.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    play.add_option("--screenshot", options.screenshot, "write one PNG of the window after --at seconds, then quit")
        ->type_name("FILE");
    play.add_option("--at", options.at, "seconds of game time before --screenshot (default 2)")
        ->check(GameSeconds())
        ->type_name("SECONDS");
    play.add_option("--script", options.script,
                    "a `horde sim` script that drives the pointer instead of the mouse, on frames of 1/60 s")
        ->type_name("FILE");
    play.add_option("--seed", options.seed, "seed of the random generator, to play a launch again (default: a fresh one)")
        ->check(SeedText())
        ->type_name("SEED");
    play.add_option("--data-dir", options.dataDir,
                    "where progress and reports are kept (default: $XDG_DATA_HOME/horde or ~/.local/share/horde)")
        ->type_name("DIR");
    play.add_option("--assets", options.assetsDir, kAssetsOptionHelp)->type_name("DIR");
    play.add_option("--dump", options.dump, "write a `horde sim` state dump there when the window closes")->type_name("FILE");
    CLI::Option* autoplay = play.add_flag("--autoplay", options.autoplay, "let the bot play, through the pointer");
    play.add_flag("--headless", options.headless, "with --autoplay: no window, on the virtual clock")->needs(autoplay);
    AddAutoplayOptions(play, options.levels, options.level, options.skill, options.memory);
    play.add_flag("--verbose", options.verbose, "print the game's info lines too, not only its warnings and errors");
    return play;
}

int RunPlay(const PlayOptions& options, std::ostream& errors) {
    // A player's console shows what went wrong; the rest of the log is a developer's.
    engine::Log::SetEchoFrom(options.verbose ? engine::Log::Level::Info : engine::Log::Level::Warning);
    engine::RunOptions run;
    if (!options.size.empty())
        if (auto fault = engine::ParseWindowSize(options.size, run.window)) {
            errors << "horde play: --size: " << engine::OneLine(*fault) << "\n";
            return 2;
        }
    run.screenshotPath = options.screenshot;
    run.screenshotAt = options.screenshot.empty() ? -1.0 : options.at;

    // A script names component types, so they must be known before it is read.
    RegisterAllTypes();
    // What the frames use lives on the heap: in the browser they outlive this call (RunWindowed).
    auto script = std::make_unique<engine::Scenario>();
    if (!options.script.empty())
        if (auto fault = engine::Scenario::Read(options.script, *script)) {
            errors << "horde play: " << engine::OneLine(*fault) << "\n";
            return 2;
        }

    // The loading scene picks the level's scene; any other scene must be that one.
    if (options.level && options.scene != 0 && LevelManager::SceneForLevel(*options.level) != options.scene) {
        errors << "horde play: --level " << *options.level << " is played in scene " << LevelManager::SceneForLevel(*options.level)
               << ", not in --scene " << options.scene << "\n";
        return 2;
    }
    if (auto fault = ReachDisplayServer()) {
        errors << "horde play: " << engine::OneLine(*fault) << "\n";
        return 2;
    }
    // The bot's progress is not the player's: it plays in a folder of its own unless given one.
    std::optional<TemporaryFolder> botFolder;
    if (options.autoplay && options.dataDir.empty()) botFolder.emplace("horde-autoplay");
    if (botFolder && botFolder->fault) {
        errors << "horde play: " << engine::OneLine(*botFolder->fault) << "\n";
        return 2;
    }
    if (!options.dataDir.empty()) engine::DataDirectory::Override(options.dataDir);
    if (botFolder) engine::DataDirectory::Override(botFolder->path.string());
    engine::OpenLocalServices(engine::DataDirectory::Get());
    if (options.level)
        engine::KeyValueStore::Current().SetAll({{"Level", *options.level}, {"LevelPassed", *options.level}});
    run.window.fullscreen = options.fullscreen || GameSettings::StoredFullscreen();
    run.onFullscreen = &GameSettings::StoreFullscreen;
    // A player's launch opens at the start screen; a script plays what `horde sim` plays.
    StartScreen::awaitingStart = options.script.empty();
    std::shared_ptr<engine::AssetDatabase> assets;
    if (auto fault = OpenAssets(options.assetsDir, assets)) {
        errors << "horde play: " << engine::OneLine(*fault) << "\n";
        return 2;
    }
    auto engine = std::make_unique<engine::Engine>(engine::EngineOptions{LaunchSeed(options.seed)});
    // A script drives the pointer itself, so that a screenshot can show aiming and shooting.
    std::unique_ptr<engine::InputBackend> input;
    engine::ScriptedInput* scripted = nullptr;
    BotInput* bot = nullptr;
    if (options.autoplay) {
        // The option's check has taken only the names of skills.
        auto owned = std::make_unique<BotInput>(*BotSkill::Named(options.skill), engine::Random::Seed());
        bot = owned.get();
        input = std::move(owned);
    } else if (options.script.empty()) {
        auto sdl = std::make_unique<engine::SdlInput>();
        sdl->SetWindowSize(run.window.width, run.window.height);
        run.onEvent = [&pointer = *sdl](const SDL_Event& event) { pointer.HandleEvent(event); };
        input = std::move(sdl);
    } else {
        run.fixedFrame = 1.0 / 60.0;  // the frame of `horde sim`
        auto owned = std::make_unique<engine::ScriptedInput>();
        scripted = owned.get();
        input = std::move(owned);
    }
    auto loader = std::make_shared<engine::JsonSceneLoader>(assets);
    if (auto fault = SetUpGame(*engine, *assets, loader, std::move(input))) {
        errors << "horde play: " << engine::OneLine(*fault) << "\n";
        return 2;
    }
    // Checked before the load, whose own fault the log would echo as well as this line.
    if (!engine->Scenes().Find(options.scene)) {
        errors << "horde play: --scene: " << options.scene << " is not in the build list\n";
        return 2;
    }
    // Opened only once the run can start, so that a refused launch prints no audio line. A timed
    // screenshot is a tool's run, which nobody listens to.
    if (options.screenshot.empty()) engine::Audio::Use(engine::OpenAudioDevice());
    else engine::Audio::Use(std::make_unique<engine::SilentAudio>());
    if (auto fault = engine->LoadSceneNow(options.scene)) {
        errors << "horde play: " << engine::OneLine(*fault) << "\n";
        return 2;
    }
    if (scripted) engine->AddSystem<ScriptInWindow>(*script, *engine, *assets, *scripted);
    AutoplayWatch* watch =
        bot ? &engine->AddSystem<AutoplayWatch>(*engine, bot->Bot(), options.levels, "horde play", std::cout, options.memory) : nullptr;
    run.onEvent = [forward = std::move(run.onEvent)](const SDL_Event& event) {
        if (forward) forward(event);
        ToggleMuteOnM(event);
    };
    const int code = engine::RunWindowed(*engine, run);
    const bool dumped = options.dump.empty() || WriteDump(options.dump);
    engine::Audio::Use(nullptr);  // the device closes here, before the process winds SDL down
    engine::Analytics::Current().Flush();
    if (watch) {
        watch->Summary();
        if (watch->Failure()) {
            errors << "horde play: " << *watch->Failure() << "\n";
            return code ? code : 1;
        }
    }
    if (!dumped) {
        errors << "horde play: " << options.dump << ": cannot be written\n";
        return code ? code : 2;
    }
    return code;
}

}  // namespace horde
