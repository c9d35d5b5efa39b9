/*
 * Answers game code's input questions by looking up the current engine's InputSystem on each call,
 * so the only state kept here is one empty frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem* CurrentSystem() { return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr; }
// Handed out by reference when there is no engine or no input system, so it has to be a lasting
// object and not a local.
const InputFrame none;
}  // namespace

const InputFrame& Input::Frame() {
    const InputSystem* system = CurrentSystem();
    return system ? system->Frame() : none;
}

const InputFrame& Input::UiFrame() {
    const InputSystem* system = CurrentSystem();
    return system ? system->UiFrame() : none;
}

float Input::GetAxis(std::string_view name) {
    InputSystem* system = CurrentSystem();
    // A motion of 30 pixels at sensitivity 2 reads as 30 × 0.1 × 2 = 6.
    const float scale = axisPixelScale * (system ? system->axisSensitivity : 1.0f);
    if (name == "Mouse X") return Frame().motion.x * scale;
    if (name == "Mouse Y") return Frame().motion.y * scale;
    if (system && system->FirstAskFor(name))
        Log::Error("Input::GetAxis: no axis named '{}' (there are \"Mouse X\" and \"Mouse Y\")", name);
    return 0.0f;
}

bool Input::KeyPressed(std::string_view name) {
    const auto& keys = Frame().keysPressed;
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

}  // namespace engine
