#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/InputFrame.h"

namespace engine {

// Game code's view of this frame's input, from the current engine's InputSystem; with no input
// system the pointer is up and nothing moves.
class Input {
public:
    static bool PointerHeld() { return Frame().held; }
    static bool PointerPressed() { return Frame().pressed; }
    static bool PointerReleased() { return Frame().released; }
    static glm::vec2 PointerPosition() { return Frame().position; }
    // "Mouse X" and "Mouse Y": the pointer's motion this frame in pixels × 0.1 × the input
    // system's axis sensitivity. Any other name is reported once per input system and reads 0.
    static float GetAxis(std::string_view name);
    static bool KeyPressed(std::string_view name);

    // Game code's frame: without the pointer while the input system holds it for the UI.
    static const InputFrame& Frame();
    // The UI's frame: always the whole sample.
    static const InputFrame& UiFrame();

    static constexpr float axisPixelScale = 0.1f;
};

}  // namespace engine
