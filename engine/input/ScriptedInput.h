#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

// Input from `horde sim` scripts and tests. Changes take effect at the next sample.
class ScriptedInput : public InputBackend {
public:
    // Puts the pointer down or up at a place; a jump, not a motion: the axes do not see it.
    void SetPointer(bool held, glm::vec2 position);
    // A drag: moves the pointer by `pixels`, spread evenly over the next `frames` samples,
    // and feeds the motion axes. Motions added for the same frames add up.
    void AddMotion(glm::vec2 pixels, int frames = 1);
    void PressKey(std::string name);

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
