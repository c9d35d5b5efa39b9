#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/TweenOptions.h"

namespace engine {

// A path through points, travelled at an even speed: a Catmull-Rom curve through every point,
// or straight lines between them.
class PathCurve {
public:
    // `resolution` samples per segment measure the curve's length; more give a steadier speed.
    PathCurve(std::vector<glm::vec3> points, PathType type, int resolution);

    // The point a `progress` share of the length along; clamped to the ends.
    glm::vec3 PointAt(float progress) const;
    // The direction of travel there; zero on a path without length.
    glm::vec3 HeadingAt(float progress) const;
    float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }

private:
    // `along` runs from 0 at the first point to one per segment at each next point.
    glm::vec3 OnCurve(float along) const;
    glm::vec3 Point(int index) const;  // with mirrored points past both ends

    std::vector<glm::vec3> points;
    PathType type;
    int resolution;
    std::vector<float> lengths;  // at each sample, from the start
};

}  // namespace engine
