#pragma once

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/InputFrame.h"

namespace engine {

// Game code's view of this frame's input, from the current engine's InputSystem; with no input
// system the pointer is up and nothing moves.
class Input {
public:
    // Read inside a physics step, true also when the pointer was held in an earlier frame whose
    // motion the step has (see GetAxis): a drag let go in a frame with a step keeps its last motion.
    static bool PointerHeld();
    static bool PointerPressed() { return Frame().pressed; }
    static bool PointerReleased() { return Frame().released; }
    static glm::vec2 PointerPosition() { return Frame().position; }
    // "Mouse X" and "Mouse Y": the pointer's motion in units of the reference canvas
    // (ReferenceCanvas, the unit of the UI's own positions) × 0.1 × the input system's axis
    // sensitivity, +y up, so that one gesture gives the same figures on every screen (the window's
    // backend counts the mouse's motion only while its button is down, as a finger's).
    // Read in a frame's updates (Update, routines resumed by frame or time, LateUpdate) they give
    // this frame's motion. Read inside a physics step (FixedUpdate, routines waiting for the end of
    // a step) they give the motion that no earlier step has had: the first step of a frame has all
    // of it since the last step, the frame's further steps none, and a frame without a step hands
    // its motion on to the next one. A rule applied per step therefore uses each motion once, and
    // a drag moves it equally far at any frame rate.
    // Any other name is reported once per input system and reads 0.
    static float GetAxis(std::string_view name);
    // Axis units per pixel of pointer motion on the current screen.
    static float AxisPerPixel();
    static bool KeyPressed(std::string_view name);

    // Game code's frame: without the pointer while the input system holds it for the UI.
    static const InputFrame& Frame();
    // The UI's frame: always the whole sample.
    static const InputFrame& UiFrame();

    static constexpr float axisPixelScale = 0.1f;
};

}  // namespace engine
