#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/sim/ScriptedPointer.h"

namespace engine {

// Input from `horde sim` scripts and tests. Changes take effect at the next sample.
class ScriptedInput : public InputBackend, public ScriptedPointer {
public:
    // Puts the pointer down or up at a place; a jump, not a motion: the axes do not see it.
    void SetPointer(bool held, glm::vec2 position) override;
    // A drag: moves the pointer by `pixels` at the next sample and feeds the motion axes.
    void AddMotion(glm::vec2 pixels) override { AddMotion(pixels, 1); }
    // The same spread evenly over the next `frames` samples. Motions for the same frames add up.
    void AddMotion(glm::vec2 pixels, int frames);
    void PressKey(std::string name) override;

    InputFrame Sample() override;

private:
    bool held = false;
    bool pressedSinceSample = false;
    bool releasedSinceSample = false;
    glm::vec2 position{0.0f};
    std::deque<glm::vec2> motionPerFrame;
    std::vector<std::string> keys;
};

}  // namespace engine
