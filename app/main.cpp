// The `horde` executable: play in a window, or run headless.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/AutoplayCommand.h"
#include "app/BalanceCommand.h"
#include "app/BenchCommand.h"
#include "app/PlayCommand.h"
#include "app/Runtime.h"
#include "app/Seed.h"
#include "app/SimCommand.h"
#include "engine/core/Fault.h"

namespace {

// A variable that is set but empty counts as absent: DISPLAY="" with WAYLAND_DISPLAY="wayland-0"
// still gives true, through the second test.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// The game played by the bot, headless from the loading scene: the demo, and `play --headless --autoplay`.
int RunHeadlessAutoplay(const horde::PlayOptions& play, const std::string& command) {
    // Copies just the options that a run without a window can use; size, fullscreen, screenshot
    // and the like stay behind.
    horde::AutoplayOptions options;
    options.levels = play.levels;
    options.level = play.level;
    options.seed = play.seed;
    options.dataDir = play.dataDir;
    options.assetsDir = play.assetsDir;
    options.memory = play.memory;
    options.skill = play.skill;
    options.verbose = play.verbose;
    return horde::RunAutoplay(options, command, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Horde Highway: a one-finger 3D action game. A truck drives itself down a street of zombies;\n"
                 "drag to aim the crosshair, hold to fire. Without a command, horde plays (or, with no display,\n"
                 "runs the demo headless); horde COMMAND --help describes a command."};
    app.set_help_flag("-h,--help", "print this help and quit");
    // No command at all is allowed and means play; more than one is a parse error.
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", "horde " HORDE_VERSION, "print the version and quit");

    horde::PlayOptions playOptions;
    CLI::App& play = horde::AddPlayCommand(app, playOptions);
    // A set of its own, so that the options of `demo` and `play` do not write to the same fields.
    horde::PlayOptions demoOptions;
    auto* demo = app.add_subcommand("demo", "the bot plays the game headless, for a machine without a display");
    horde::AddAutoplayOptions(*demo, demoOptions.levels, demoOptions.level, demoOptions.skill, demoOptions.memory);
    demo->add_option("--seed", demoOptions.seed, "seed of the random generator (default: a fresh one each launch)")->check(horde::SeedText());
    demo->add_option("--data-dir", demoOptions.dataDir, "where the bot's progress is kept (default: a fresh temporary one)");
    demo->add_flag("--verbose", demoOptions.verbose, "print the game's log too");
    horde::SimOptions simOptions;
    CLI::App& sim = horde::AddSimCommand(app, simOptions);
#ifndef __EMSCRIPTEN__  // a page has no processes to run the scenarios in
    horde::BenchOptions benchOptions;
    CLI::App& bench = horde::AddBenchCommand(app, benchOptions);
    horde::BalanceOptions balanceOptions;
    CLI::App& balance = horde::AddBalanceCommand(app, balanceOptions);
#endif

    // A bad command line is one line and exit 2, like every other bad input; help is not an error.
    try {
        // Success derives from ParseError in CLI11, so its handler has to come first; the other
        // way round, --help would end as an error with code 2. For help and version, app.exit
        // prints the text and returns 0.
        app.parse(argc, argv);
    } catch (const CLI::Success& helpOrVersion) {
        return app.exit(helpOrVersion);
    } catch (const CLI::ParseError& error) {
        std::cerr << "horde: " << engine::OneLine(error.what()) << "\n";
        return 2;
    }

#ifndef __EMSCRIPTEN__
    // An App converts to true when its command was on the command line.
    if (bench) return horde::RunBench(benchOptions, std::cout, std::cerr);
    if (balance) return horde::RunBalance(balanceOptions, std::cout, std::cerr);
#endif
    if (sim) {
        // RunSim does not register the types itself, and the scene's data names them.
        horde::RegisterAllTypes();
        return horde::RunSim(simOptions, std::cerr);
    }
    // `demo` is a pointer, so it must be dereferenced: the pointer alone would be true for every
    // command line.
    if (*demo) return RunHeadlessAutoplay(demoOptions, "horde demo");
    // Tested before the display, since this run needs none even where there is one.
    if (playOptions.autoplay && playOptions.headless) return RunHeadlessAutoplay(playOptions, "horde play");
    // Plain `horde` leaves `play` false but the command list empty, so it counts as playing.
    const bool playing = play || app.get_subcommands().empty();
    if (playing && !HasDisplay()) {
        std::printf("no display found: the bot plays the game headless instead\n");
        // Flushed so that the notice shows before a long run, even when output goes to a pipe.
        std::fflush(stdout);
        // Takes the options of `play`, so a seed or level given there still holds for the bot.
        return RunHeadlessAutoplay(playOptions, "horde demo");
    }
    return horde::RunPlay(playOptions, std::cerr);
}
