#include "app/PlayCommand.h"

#include <memory>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "app/Runtime.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RunWindowed.h"
#include "engine/services/Analytics.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/LocalServices.h"

namespace horde {
namespace fs = std::filesystem;

CLI::App& AddPlayCommand(CLI::App& app, PlayOptions& options) {
    CLI::App& play = *app.add_subcommand("play", "play the game in a window (the default)");
    play.add_option("--scene", options.scene, "build index to start in (default: the loading scene)");
    play.add_option("--size", options.size, "window size as WxH (default: 540x960)");
    play.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    play.add_option("--screenshot", options.screenshot, "write a PNG after --at seconds, then quit");
    play.add_option("--at", options.at, "seconds of game time before the screenshot")->check(CLI::NonNegativeNumber);
    play.add_option("--data-dir", options.dataDir, "where progress and reports are kept");
    play.add_option("--assets", options.assetsDir, "assets root (default: the project's assets/)");
    return play;
}

int RunPlay(const PlayOptions& options, std::ostream& errors) {
    engine::RunOptions run;
    if (!options.size.empty())
        if (auto fault = engine::ParseWindowSize(options.size, run.window)) {
            errors << "horde play: --size: " << *fault << "\n";
            return 2;
        }
    run.window.fullscreen = options.fullscreen;
    run.screenshotPath = options.screenshot;
    run.screenshotAt = options.screenshot.empty() ? -1.0 : options.at;

    RegisterAllTypes();
    if (!options.dataDir.empty()) engine::DataDirectory::Override(options.dataDir);
    engine::OpenLocalServices(engine::DataDirectory::Get());

    auto assets = std::make_shared<engine::AssetDatabase>(options.assetsDir.empty() ? engine::AssetDatabase::DefaultRoot()
                                                                                    : fs::path(options.assetsDir));
    engine::Engine engine;
    auto input = std::make_unique<engine::SdlInput>();
    engine::SdlInput& pointer = *input;
    pointer.SetWindowSize(run.window.width, run.window.height);
    run.onEvent = [&pointer](const SDL_Event& event) { pointer.HandleEvent(event); };
    auto loader = std::make_shared<engine::JsonSceneLoader>(assets);
    if (auto fault = SetUpGame(engine, *assets, loader, std::move(input))) {
        errors << "horde play: " << *fault << "\n";
        return 2;
    }
    if (auto fault = engine.LoadSceneNow(options.scene)) {
        errors << "horde play: " << *fault << "\n";
        return 2;
    }
    const int code = engine::RunWindowed(engine, run);
    engine::Analytics::Current().Flush();
    return code;
}

}  // namespace horde
