#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL_events.h>

#include "engine/input/InputBackend.h"

namespace engine {

// Input from the window's SDL events. The primary pointer is the left mouse button, or the
// first finger on a touch screen: touch wins while a finger is down, and once both are up the
// pointer is where the one that moved last left it. Positions and motions come out in pixels of
// the drawable screen (Screen), which a high-density window has more of than the window units SDL
// reports the mouse in. The motion is the primary pointer's while it is held: the mouse moving
// to where it will press is no drag. A press and its release between two samples are a tap: the first sample
// sees the pointer pressed and held, the next one released, so that whatever acts on a held
// pointer acts on a tap too, however slow the frames.
class SdlInput : public InputBackend {
public:
    // The window's size in SDL's mouse units; SDL counts from the top-left and gives touches in 0–1.
    void SetWindowSize(int width, int height);
    void HandleEvent(const SDL_Event& event);

    InputFrame Sample() override;

private:
    struct Pointer {
        bool held = false;
        glm::vec2 position{0.0f};
    };

    glm::vec2 PixelsPerWindowUnit() const;
    glm::vec2 FromWindow(float x, float y) const;
    glm::vec2 FromTouch(float x, float y) const;
    bool PrimaryHeld() const { return finger.has_value() || mouse.held; }
    glm::vec2 PrimaryPosition() const;
    // Runs a change of either pointer, noting a press or release of the primary pointer.
    template <class Change>
    void ChangePointers(Change change);

    int windowWidth = 1080;
    int windowHeight = 1920;
    Pointer mouse;
    Pointer touch;
    std::optional<SDL_FingerID> finger;
    glm::vec2 motion{0.0f};
    bool touchMovedLast = false;
    bool pressedSinceSample = false;
    bool releasedSinceSample = false;
    bool releaseAtNextSample = false;  // of a tap inside one frame
    std::vector<std::string> keys;
};

}  // namespace engine
