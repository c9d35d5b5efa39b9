#pragma once

#include <glm/vec2.hpp>

#include "engine/sim/ScriptedPointer.h"

// The bot's finger on the screen. Once a frame it is told what to do: drag (held, moving by some
// pixels), let go, or tap a point. It stays on the screen and off the UI as a finger must: a drag
// that would carry it off the screen or onto a control lifts it for a frame and puts it down again
// where there is room to go on.
class PointerHand {
public:
    explicit PointerHand(engine::ScriptedPointer& finger) : pointer(finger) {}

    // Held, moving by `motion` pixels (zero: held still). Returns false in a frame spent lifting.
    bool Drag(glm::vec2 motion);
    void Lift();
    // Down at `point` in this frame, up in the next; true while the tap is not finished.
    void Tap(glm::vec2 point);
    bool Tapping() const { return tapPending; }

    bool Held() const { return held; }
    glm::vec2 Position() const { return position; }
    // Where a drag of `motion` can start with room to go on, off the UI; the screen's centre
    // side opposite the motion first.
    static glm::vec2 GripFor(glm::vec2 motion);
    // Inside the screen, with a margin, and off every UI element.
    static bool FreeSpot(glm::vec2 point);

    // The longest drag of one frame, in pixels: a quick flick of a finger.
    static constexpr float kMaxMotion = 200.0f;

private:
    engine::ScriptedPointer& pointer;
    bool held = false;
    bool tapPending = false;
    glm::vec2 position{0.0f};
};
