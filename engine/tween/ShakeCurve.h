#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/TweenOptions.h"

namespace engine {

// The offsets a shake or a punch passes through, evenly spaced in time, ending back at zero.
class ShakeCurve {
public:
    // About vibrato × duration random offsets within `strength` per axis; each swings back across
    // the start, its direction straying by up to `randomness` degrees. Draws from engine::Random.
    static ShakeCurve Shake(glm::vec3 strength, float duration, const ShakeOptions& options);
    // Swings along `punch` and back past the start, dying away.
    static ShakeCurve Punch(glm::vec3 punch, float duration, const PunchOptions& options);

    // Straight lines between the offsets; progress is clamped to [0, 1].
    glm::vec3 OffsetAt(float progress) const;
    const std::vector<glm::vec3>& Offsets() const { return offsets; }

private:
    ShakeCurve(std::vector<glm::vec3> points, bool snap) : offsets(std::move(points)), snapping(snap) {}

    std::vector<glm::vec3> offsets;  // the last is zero: every shake ends where it began
    bool snapping;
};

}  // namespace engine
