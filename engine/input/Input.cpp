/*
 * Answers game code's questions about the pointer and keys from the current engine's input system,
 * or from an empty frame when there is none. Held state and axis motion come from the latest
 * frame, or inside a physics step from what the system has gathered for steps.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem* CurrentSystem() { return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr; }
// Frames are handed out by reference, so the fallback has to outlive each call.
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

bool Input::PointerHeld() {
    const InputSystem* system = CurrentSystem();
    return (Time::inFixedStep && system) ? system->HeldForStep() : Frame().held;
}

float Input::GetAxis(std::string_view name) {
    InputSystem* system = CurrentSystem();
    if (name != "Mouse X" && name != "Mouse Y") {
        if (system && system->FirstAskFor(name))
            Log::Error("Input::GetAxis: no axis named '{}' (there are \"Mouse X\" and \"Mouse Y\")", name);
        return 0.0f;
    }
    if (!system) return 0.0f;
    const glm::vec2 pixels = Time::inFixedStep ? system->MotionForStep() : system->Frame().motion;
    // With sensitivity 1 and a screen scale factor of 2, 50 pixels read as 50 × 0.1 × 1 / 2 = 2.5.
    return (name == "Mouse X" ? pixels.x : pixels.y) * AxisPerPixel();
}

float Input::AxisPerPixel() {
    const InputSystem* system = CurrentSystem();
    return axisPixelScale * (system ? system->axisSensitivity : 1.0f) / ReferenceCanvas::ScreenScaleFactor();
}

bool Input::KeyPressed(std::string_view name) {
    const auto& keys = Frame().keysPressed;
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

}  // namespace engine
