// The `horde` executable: play in a window, or run headless.
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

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

    CLI11_PARSE(app, argc, argv);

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
