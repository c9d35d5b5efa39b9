#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {

// The primary pointer (and the keyboard) as a script drives it, in pixels from the bottom-left of the screen.
// The input module implements it; the script runner only writes to it.
class ScriptedPointer {
public:
    virtual ~ScriptedPointer() = default;
    // Takes effect at the next input sample: held or not, and where.
    virtual void SetPointer(bool held, glm::vec2 position) = 0;
    // Motion of the coming frame: it moves the pointer and feeds the "Mouse X" / "Mouse Y" axes.
    virtual void AddMotion(glm::vec2 pixels) = 0;
    // A key pressed in the coming frame, named as SDL names it ("Escape", "F3").
    virtual void PressKey(std::string name) = 0;
};

}  // namespace engine
