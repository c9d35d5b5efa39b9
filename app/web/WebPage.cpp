// What the page can ask of the running game (app/web/shell.html, tests/web).
#include <string>

#include <emscripten.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/sim/Scenario.h"
#include "engine/sim/StateDump.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/UIInstance.h"

// The game's state as JSON: a `horde sim` dump with the frame's pointer as the game reads it
// ("pointer": held, x, y in pixels from the bottom-left). Empty before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* horde_dump() {
    static std::string text;
    if (!engine::Engine::HasCurrent()) return "";
    engine::Json state = engine::StateDump::Capture("page");
    const glm::vec2 position = engine::Input::PointerPosition();
    state["pointer"] = {{"held", engine::Input::PointerHeld()}, {"x", position.x}, {"y", position.y}};
    text = state.dump();
    return text.c_str();
}

// Carries out one step of a `horde sim` script at once, such as a call by name: for tests that
// need the game where a finger would take long to bring it (a result screen). The step is JSON
// without "at"; the answer is empty, or the fault in one line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* horde_step(const char* stepText) {
    static std::string fault;
    if (!engine::Engine::HasCurrent()) return "the game has not started";
    engine::Json step = engine::Json::parse(stepText, nullptr, false);
    if (!step.is_object()) return "a step is a JSON object";
    step["frame"] = 0;
    engine::Scenario scenario;
    auto done = engine::Scenario::Parse({{"steps", engine::Json::array({step})}}, "page", scenario);
    if (!done) {
        engine::Scenario::Player player(scenario, engine::Engine::Current(), engine::AssetDatabase::Current(), {});
        done = player.BeforeFrame(0);
    }
    fault = done.value_or("");
    return fault.c_str();
}

// A tab put out of sight comes back to the pause menu, as Escape would open it; a result panel has
// buttons of its own and nothing left to pause. Outside a level there is no menu and nothing to do.
extern "C" EMSCRIPTEN_KEEPALIVE void horde_pause() {
    if (!engine::Engine::HasCurrent()) return;
    if (UIInstance::instance && UIInstance::instance->ShowsAPanel()) return;
    if (PauseMenu* menu = engine::FindObjectOfType<PauseMenu>()) menu->Pause();
}
