// Shows the render test street in a window: `render_demo [--size WxH] [--fullscreen]
// [--screenshot FILE --at SECONDS] [--night] [--glass] [--drops] [--walkers N] [--fps N] [--hud]`.
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/render/BrokenGlassEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/NightVisionEffect.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RunWindowed.h"
#include "engine/render/UiOverlay.h"
#include "engine/render/WaterDropsEffect.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/scene/RenderTestHud.h"
#include "tests/engine/render/scene/RenderTestScene.h"

// Options are read first, so a bad command line ends the program before an engine exists:
// CLI11_PARSE returns from main by itself, and a malformed size returns 2. Otherwise the exit
// status is what RunWindowed returns.
int main(int argc, char** argv) {
    CLI::App app{"Renders the test street"};
    engine::RunOptions options;
    std::string size;
    bool night = false, glass = false, drops = false, hud = false;
    int walkers = 0;
    app.add_option("--size", size, "window size, WIDTHxHEIGHT");
    app.add_flag("--fullscreen", options.window.fullscreen);
    app.add_option("--screenshot", options.screenshotPath, "write a PNG here and exit");
    app.add_option("--at", options.screenshotAt, "seconds before the screenshot");
    app.add_flag("--night", night, "night vision");
    app.add_flag("--glass", glass, "broken glass");
    app.add_flag("--drops", drops, "water drops on the lens");
    app.add_option("--walkers", walkers, "figures walking the street");
    // Bound straight to the engine's static setting, so the cap is in place before the loop
    // starts.
    app.add_option("--fps", engine::Application::targetFrameRate, "frame cap");
    app.add_flag("--hud", hud, "a HUD over the street: label, health bar, button, frame rate");
    CLI11_PARSE(app, argc, argv);
    if (!size.empty())
        if (auto fault = engine::ParseWindowSize(size, options.window)) {
            std::fprintf(stderr, "--size: %s\n", fault->c_str());
            return 2;
        }
    // A negative time counts as none given and becomes 2 seconds; --at 0 stays 0.
    if (!options.screenshotPath.empty() && options.screenshotAt < 0) options.screenshotAt = 2.0;

    engine::Engine engine;
    auto input = std::make_unique<engine::SdlInput>();
    // Taken before the move below, which leaves the unique_ptr empty. The event callback uses this
    // reference, so the input system has to keep the object alive for the whole run.
    engine::SdlInput& pointer = *input;
    options.onEvent = [&pointer](const SDL_Event& event) { pointer.HandleEvent(event); };
    engine.AddSystem<engine::InputSystem>(std::move(input));
    engine.AddSystem<engine::UiSystem>();
    engine.AddSystem<engine::ParticleSimulation>();
    engine.AddSystem<engine::RenderSystem>();
    engine.AddSystem<engine::UiOverlay>();
    render_test::BuildStreet();
    if (hud) {
        // The UI types are registered before the HUD is built from them.
        engine::RegisterUiTypes();
        render_test::BuildHud();
    }
    render_test::AddWalkers(walkers);
    // The camera and its effects come from BuildStreet(), so this has to follow it. The pointers
    // are used unchecked: an effect left off the camera there would crash here.
    engine::Camera* camera = engine::Camera::Main();
    camera->GetComponent<engine::NightVisionEffect>()->SetEnabled(night);
    camera->GetComponent<engine::BrokenGlassEffect>()->SetEnabled(glass);
    auto* water = camera->GetComponent<engine::WaterDropsEffect>();
    water->SetEnabled(drops);
    // Drops are placed just when the effect is on, so the flag gives a wet lens from the start.
    if (drops) {
        water->AddDrop({170, 620}, 60, 70);
        water->AddDrop({380, 300}, 60, 45);
        water->AddDrop({300, 800}, 60, 30);
    }
    const int code = engine::RunWindowed(engine, options);
    SDL_Quit();
    return code;
}
