#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Camera.h"

// Eases the street crosshair's step towards an enemy's head near it while the finger drags: the
// step is slowed as the head comes near and bent a little onto it. It only shapes the finger's own
// motion: a still finger leaves the crosshair where it is, and it never fires.
class AimAssist {
public:
    // The step adjusted for the nearest of `heads` within `radius` of the crosshair that the step
    // does not move away from; all in screen pixels.
    static glm::vec2 Adjust(glm::vec2 step, glm::vec2 cross, std::span<const glm::vec2> heads, float radius);

    // The same, with the live enemies' heads where `view` shows them.
    glm::vec2 Adjust(glm::vec2 step, glm::vec2 cross, const engine::Camera& view, float radius);

    static constexpr float kSlowdown = 0.4f;  // share of the step taken off right at a head
    static constexpr float kBend = 0.3f;      // sideways pull at most, as a share of the step

private:
    std::vector<glm::vec2> onScreen;  // kept from frame to frame, so that a drag allocates nothing
};
