/*
 * Turns wished-for drags and taps into press, motion and release calls on the scripted pointer,
 * keeping its own record of where the finger is. Drag and Tap share that position and the held
 * flag, so a tap first lets go of a running drag, and a blocked drag presses afresh on the next
 * call.
 */
#include "game/bot/PointerHand.h"

#include <array>

#include <glm/geometric.hpp>

#include "engine/core/Screen.h"
#include "engine/ui/UiLayout.h"

namespace {

constexpr float kMargin = 0.06f;  // of the screen's smaller side, kept clear of the edges

glm::vec2 ScreenSize() { return {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)}; }

}  // namespace

bool PointerHand::FreeSpot(glm::vec2 point) {
    const glm::vec2 size = ScreenSize();
    // On a 1920 by 1080 screen this is 0.06 × 1080, about 65 pixels from each edge.
    const float margin = kMargin * std::min(size.x, size.y);
    if (point.x < margin || point.y < margin || point.x > size.x - margin || point.y > size.y - margin) return false;
    return engine::RaycastUI(point).empty();
}

glm::vec2 PointerHand::GripFor(glm::vec2 motion) {
    const glm::vec2 size = ScreenSize();
    const glm::vec2 centre = size * 0.5f;
    // Normalizing a zero vector would give NaN; with no motion, all five tries fall on the centre.
    const glm::vec2 away = glm::length(motion) > 0.0f ? -glm::normalize(motion) : glm::vec2(0.0f);
    // From far back along the way to go, closer in, then beside it.
    const std::array<glm::vec2, 5> tries{centre + away * size * 0.35f, centre + away * size * 0.2f, centre,
                                         centre + glm::vec2(away.y, -away.x) * size * 0.2f,
                                         centre - glm::vec2(away.y, -away.x) * size * 0.2f};
    for (const glm::vec2 grip : tries)
        if (FreeSpot(grip)) return grip;
    return centre;
}

bool PointerHand::Drag(glm::vec2 motion) {
    // Shortened without turning: (300, 400) is 500 long and becomes (120, 160).
    if (glm::length(motion) > kMaxMotion) motion = glm::normalize(motion) * kMaxMotion;
    if (!held) {
        position = GripFor(motion);
        pointer.SetPointer(true, position);
        held = true;
    } else if (glm::length(motion) > 0.0f && !FreeSpot(position + motion)) {
        Lift();
        return false;
    }
    pointer.AddMotion(motion);
    position += motion;
    return true;
}

void PointerHand::Lift() {
    if (held) pointer.SetPointer(false, position);
    held = false;
}

void PointerHand::Tap(glm::vec2 point) {
    if (!tapPending) {
        Lift();
        position = point;
        pointer.SetPointer(true, position);
        held = true;
        tapPending = true;
        return;
    }
    // The second call ignores its argument and releases where the finger went down.
    Lift();
    tapPending = false;
}
