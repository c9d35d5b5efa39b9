// What the page can ask of the running game (app/web/shell.html, tests/web).
#include <string>

#include <emscripten.h>

#include "engine/sim/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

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
