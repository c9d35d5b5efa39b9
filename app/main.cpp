// The `horde` executable: play in a window, or run headless.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/Runtime.h"
#include "app/SimCommand.h"
#include "engine/input/ScenarioInput.h"
#include "engine/services/ScenarioServicesSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Until the game's scenes exist, the headless demo runs the frame loop on the virtual clock.
int RunHeadlessDemo(double seconds) {
    engine::Engine engine;
    engine.RunFor(seconds);
    std::printf("headless demo: %lld frames, %lld physics steps, %.2f s of game time\n",
                static_cast<long long>(engine::Time::frameCount), static_cast<long long>(engine::Time::fixedStepCount),
                engine::Time::time);
    return 0;
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Horde Highway"};
    app.require_subcommand(0, 1);

    auto* play = app.add_subcommand("play", "play the game in a window (the default)");
    auto* demo = app.add_subcommand("demo", "run the headless demo");
    double demoSeconds = 5.0;
    demo->add_option("--seconds", demoSeconds, "virtual seconds to run")->check(CLI::PositiveNumber);
    horde::SimOptions simOptions;
    CLI::App& sim = horde::AddSimCommand(app, simOptions);

    // A bad command line is one line and exit 2, like every other bad input; help is not an error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << "horde: " << error.what() << "\n";
        return 2;
    }

    if (sim) {
        horde::RegisterAllTypes();
        engine::ServeScenarioServices();
        engine::ServeScenarioInput();
        return horde::RunSim(simOptions, std::cerr);
    }
    if (*demo) return RunHeadlessDemo(demoSeconds);
    if (*play || app.get_subcommands().empty()) {
        if (!HasDisplay()) {
            std::printf("no display found: running the headless demo instead\n");
            return RunHeadlessDemo(demoSeconds);
        }
        std::printf("the window backend is not built yet: running the headless demo instead\n");
        return RunHeadlessDemo(demoSeconds);
    }
    return 0;
}
