#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// A road's centre line as a polyline on the ground, measured by distance along it. With fewer than
// two points it is the straight line along +Z through the first point (or the origin).
class RoadLine {
public:
    explicit RoadLine(const std::vector<glm::vec3>& points);

    // Distance along the line of the point nearest to `position`.
    float Progress(const glm::vec3& position) const;
    // The point at a distance along the line, `side` units to its right; past the ends it runs on straight.
    glm::vec3 PointAt(float progress, float side = 0.0f) const;
    glm::vec3 DirectionAt(float progress) const;

private:
    struct Segment {
        glm::vec3 from, direction;
        float start, length;
    };
    const Segment& SegmentAt(float progress) const;

    std::vector<Segment> segments;
};

}  // namespace engine
