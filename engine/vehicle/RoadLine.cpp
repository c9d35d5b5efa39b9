/*
 * Measures a polyline by distance along the ground: the constructor cuts it into flat segments
 * with running start distances, Progress maps a position to a distance, and PointAt maps a
 * distance back to a point.
 */
#include "engine/vehicle/RoadLine.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {
namespace {

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

RoadLine::RoadLine(const std::vector<glm::vec3>& points) {
    float start = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 step = Flat(points[i] - points[i - 1]);
        const float length = glm::length(step);
        // Skips points that nearly coincide on the ground, where the division would have no usable
        // direction.
        if (length < 1e-4f) continue;
        segments.push_back({points[i - 1], step / length, start, length});
        start += length;
    }
    // Keeps at least one segment, which SegmentAt relies on when it falls back to the last.
    if (segments.empty()) segments.push_back({points.empty() ? glm::vec3(0.0f) : points[0], {0, 0, 1}, 0.0f, 1.0f});
}

float RoadLine::Progress(const glm::vec3& position) const {
    float best = 0.0f, nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        float along = glm::dot(Flat(position - s.from), s.direction);
        // The first and last segments run on past the ends of the line.
        if (i > 0) along = std::max(along, 0.0f);
        if (i + 1 < segments.size()) along = std::min(along, s.length);
        const float distance = glm::length(Flat(position - (s.from + s.direction * along)));
        // For a road (0,0,0), (0,0,10), (10,0,10), position (4,0,11) is 1 from the second segment
        // at 4 along, giving 14.
        if (distance < nearest) {
            nearest = distance;
            best = s.start + along;
        }
    }
    return best;
}

const RoadLine::Segment& RoadLine::SegmentAt(float progress) const {
    for (const Segment& s : segments)
        if (progress < s.start + s.length) return s;
    return segments.back();
}

glm::vec3 RoadLine::DirectionAt(float progress) const { return SegmentAt(progress).direction; }

glm::vec3 RoadLine::PointAt(float progress, float side) const {
    const Segment& s = SegmentAt(progress);
    // For a road along +Z this is +X, so a positive side lies to the right.
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), s.direction);
    return s.from + s.direction * (progress - s.start) + right * side;
}

}  // namespace engine
