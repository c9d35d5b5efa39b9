/*
 * Folds mouse and touch events into one primary pointer and hands out an InputFrame per sample.
 * HandleEvent stores positions, motion and keys as events arrive, and sends each press or release
 * through ChangePointers, which compares the primary pointer before and after. Sample then empties
 * what has gathered, carrying the release of a tap over to the following call.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <utility>

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include "engine/core/Screen.h"

namespace engine {

void SdlInput::SetWindowSize(int width, int height) {
    windowWidth = width;
    windowHeight = height;
}

// The max keeps a window of size zero from dividing by zero. A window 400 units wide on a screen
// of 800 pixels gives 2.
glm::vec2 SdlInput::PixelsPerWindowUnit() const {
    return {static_cast<float>(Screen::width) / static_cast<float>(std::max(windowWidth, 1)),
            static_cast<float>(Screen::height) / static_cast<float>(std::max(windowHeight, 1))};
}

// Flips y before scaling, so that it counts from the bottom: in a window 600 units high, at 2
// pixels per unit, y = 100 becomes (600 - 100) × 2 = 1000.
glm::vec2 SdlInput::FromWindow(float x, float y) const {
    return glm::vec2(x, static_cast<float>(windowHeight) - y) * PixelsPerWindowUnit();
}

glm::vec2 SdlInput::FromTouch(float x, float y) const {
    return {x * static_cast<float>(Screen::width), (1.0f - y) * static_cast<float>(Screen::height)};
}

glm::vec2 SdlInput::PrimaryPosition() const {
    if (finger) return touch.position;
    if (mouse.held) return mouse.position;
    // A phone's mouse never moves: a finger's release is where the finger left the screen.
    return touchMovedLast ? touch.position : mouse.position;
}

template <class Change>
void SdlInput::ChangePointers(Change change) {
    // Looks at mouse and finger together, so pressing one while the other is down, or lifting one
    // while the other holds, is neither a press nor a release.
    const bool wasHeld = PrimaryHeld();
    change();
    if (PrimaryHeld() && !wasHeld) {
        // Down again before the frame of the tap: one hold after all.
        if (!std::exchange(releaseAtNextSample, false)) pressedSinceSample = true;
    }
    // A release that follows a press not yet sampled has to wait, or the next sample would show
    // the tap as not held.
    if (!PrimaryHeld() && wasHeld) (pressedSinceSample ? releaseAtNextSample : releasedSinceSample) = true;
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL mirrors touches as mouse events; the touch events already count them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            // A click during a touch leaves the finger as the last mover.
            if (!finger) touchMovedLast = false;
            ChangePointers([&] {
                mouse.held = event.type == SDL_MOUSEBUTTONDOWN;
                mouse.position = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            });
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            mouse.position = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (finger) return;
            touchMovedLast = false;
            // A finger's drag, which the mouse stands in for, is made while it is down: moving
            // to where the press will be is none, even when the press comes in the same frame.
            if (!mouse.held) return;
            motion += glm::vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)) *
                      PixelsPerWindowUnit();
            return;
        case SDL_FINGERDOWN:
            if (finger) return;
            touchMovedLast = true;
            ChangePointers([&] {
                finger = event.tfinger.fingerId;
                touch.position = FromTouch(event.tfinger.x, event.tfinger.y);
            });
            return;
        case SDL_FINGERMOTION:
            // An empty optional equals no id, so fingers other than the tracked one are ignored
            // here, also after it has lifted.
            if (finger != event.tfinger.fingerId) return;
            touch.position = FromTouch(event.tfinger.x, event.tfinger.y);
            motion += glm::vec2(event.tfinger.dx * static_cast<float>(Screen::width),
                                -event.tfinger.dy * static_cast<float>(Screen::height));
            return;
        case SDL_FINGERUP:
            if (finger != event.tfinger.fingerId) return;
            ChangePointers([&] {
                finger.reset();
                touch.position = FromTouch(event.tfinger.x, event.tfinger.y);
            });
            return;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a key kept down counts as pressed once.
            if (!event.key.repeat) keys.emplace_back(SDL_GetKeyName(event.key.keysym.sym));
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(event.window.data1, event.window.data2);
            return;
        default:
            return;
    }
}

InputFrame SdlInput::Sample() {
    InputFrame frame;
    frame.held = PrimaryHeld() || releaseAtNextSample;
    frame.pressed = std::exchange(pressedSinceSample, false);
    frame.released = std::exchange(releasedSinceSample, false);
    // Has to come after held and released are read: a tap gives held and pressed now, and released
    // from the next call.
    releasedSinceSample = std::exchange(releaseAtNextSample, false);
    frame.position = PrimaryPosition();
    frame.motion = std::exchange(motion, glm::vec2(0.0f));
    frame.keysPressed = std::exchange(keys, {});
    return frame;
}

}  // namespace engine
