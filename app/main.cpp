// The `horde` executable: play in a window, or run headless.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/BenchCommand.h"
#include "app/PlayCommand.h"
#include "app/Runtime.h"
#include "app/Seed.h"
#include "app/SimCommand.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"

namespace {

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// The tasks the level drew, as the end dump shows them: the board a player would be set.
std::string TaskBoard(const engine::Json& end) {
    std::string board;
    for (const auto& object : end["objects"])
        for (const auto& component : object["components"])
            if (component["type"] == "LevelLogik")
                for (const auto& task : component["fields"]["tasks"])
                    board += fmt::format(" {} x{}", task["_objectType"].get<std::string>(), task["_needToKill"].get<int>());
    return board;
}

// The game headless from the loading scene on the virtual clock, with a summary of where it got.
int RunDemo(horde::SimOptions options, const std::optional<std::uint64_t>& seed) {
    options.seed = horde::LaunchSeed(seed);
    options.scene = 0;
    if (!options.seconds) options.seconds = 10.0;
    // One file per process: demos launched side by side must not read each other's dumps.
    const std::filesystem::path dump =
        std::filesystem::temp_directory_path() / fmt::format("horde-demo-{}.json", ::getpid());
    options.dump = dump.string();
    horde::RegisterAllTypes();
    if (const int code = horde::RunSim(options, std::cerr)) return code;
    std::ifstream in(dump);
    const engine::Json dumps = engine::Json::parse(in, nullptr, false);
    std::filesystem::remove(dump);
    if (!dumps.contains("dumps") || dumps["dumps"].empty()) {
        std::fprintf(stderr, "%s: the demo's dump could not be read back\n", dump.string().c_str());
        return 1;
    }
    const engine::Json& end = dumps["dumps"].back();
    std::printf("headless demo: %.0f s of game time, %d frames; now in scene %s (build index %d)\n",
                end["gameTime"].get<double>(), end["frame"].get<int>(), end["scene"]["name"].get<std::string>().c_str(),
                end["scene"]["index"].get<int>());
    if (const std::string board = TaskBoard(end); !board.empty()) std::printf("  tasks:%s\n", board.c_str());
    for (const auto& event : end["analytics"]) std::printf("  reported \"%s\"\n", event["name"].get<std::string>().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Horde Highway: a one-finger 3D action game. A truck drives itself down a street of zombies;\n"
                 "drag to aim the crosshair, hold to fire. Without a command, horde plays (or, with no display,\n"
                 "runs the demo headless); horde COMMAND --help describes a command."};
    app.set_help_flag("-h,--help", "print this help and quit");
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", "horde " HORDE_VERSION, "print the version and quit");

    horde::PlayOptions playOptions;
    CLI::App& play = horde::AddPlayCommand(app, playOptions);
    horde::SimOptions demoOptions;
    auto* demo = app.add_subcommand("demo", "run the game headless from the loading scene, for a machine without a display");
    demo->add_option("--seconds", demoOptions.seconds, "virtual seconds to run (default 10)");
    std::optional<std::uint64_t> demoSeed;
    demo->add_option("--seed", demoSeed, "seed of the random generator (default: a fresh one each launch)")->check(horde::SeedText());
    horde::SimOptions simOptions;
    CLI::App& sim = horde::AddSimCommand(app, simOptions);
#ifndef __EMSCRIPTEN__  // a page has no processes to run the scenarios in
    horde::BenchOptions benchOptions;
    CLI::App& bench = horde::AddBenchCommand(app, benchOptions);
#endif

    // A bad command line is one line and exit 2, like every other bad input; help is not an error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
        return app.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        std::cerr << "horde: " << engine::OneLine(error.what()) << "\n";
        return 2;
    }

#ifndef __EMSCRIPTEN__
    if (bench) return horde::RunBench(benchOptions, std::cout, std::cerr);
#endif
    if (sim) {
        horde::RegisterAllTypes();
        return horde::RunSim(simOptions, std::cerr);
    }
    const bool playing = play || app.get_subcommands().empty();
    if (*demo || (playing && !HasDisplay())) {
        if (!*demo) std::printf("no display found: running the game headless instead\n");
        return RunDemo(demoOptions, *demo ? demoSeed : playOptions.seed);
    }
    return horde::RunPlay(playOptions, std::cerr);
}
