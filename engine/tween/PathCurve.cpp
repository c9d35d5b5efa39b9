/*
 * Maps progress to points by distance along a path, so equal steps of progress cover nearly equal
 * lengths. The constructor samples the curve into a table of running lengths; PointAt searches it
 * and turns the distance back into a curve position for OnCurve. HeadingAt compares two such
 * points.
 */
#include "engine/tween/PathCurve.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kHeadingStep = 0.01f;

}  // namespace

PathCurve::PathCurve(std::vector<glm::vec3> pathPoints, PathType pathType, int samplesPerSegment)
    : points(std::move(pathPoints)), type(pathType), resolution(std::max(samplesPerSegment, 1)) {
    // OnCurve needs two points, so a shorter path gets no table.
    if (points.size() < 2) return;
    // Three points at resolution 10 give 20 samples and 21 table entries, counting the leading 0.
    const int samples = static_cast<int>(points.size() - 1) * resolution;
    lengths.push_back(0.0f);
    glm::vec3 previous = points.front();
    for (int i = 1; i <= samples; ++i) {
        const glm::vec3 next = OnCurve(static_cast<float>(i) / static_cast<float>(resolution));
        lengths.push_back(lengths.back() + glm::distance(previous, next));
        previous = next;
    }
}

glm::vec3 PathCurve::PointAt(float progress) const {
    if (points.empty()) return glm::vec3(0.0f);
    if (Length() <= 0.0f) return points.back();
    const float distance = std::clamp(progress, 0.0f, 1.0f) * Length();
    // Finds the first entry beyond the distance. With lengths 0, 2, 6 and distance 3 that is the
    // 6, so sample is 1 and within is 0.25.
    const auto after = std::upper_bound(lengths.begin(), lengths.end(), distance);
    if (after == lengths.end()) return points.back();
    const auto sample = static_cast<float>(after - lengths.begin() - 1);
    const float span = *after - *(after - 1);
    const float within = span > 0.0f ? (distance - *(after - 1)) / span : 0.0f;
    return OnCurve((sample + within) / static_cast<float>(resolution));
}

glm::vec3 PathCurve::HeadingAt(float progress) const {
    // The clamp keeps both probes on the path: progress 1 compares 0.99 with 1.
    const float from = std::clamp(progress - kHeadingStep, 0.0f, 1.0f - kHeadingStep);
    const glm::vec3 step = PointAt(from + kHeadingStep) - PointAt(from);
    const float length = glm::length(step);
    return length > 0.0f ? step / length : glm::vec3(0.0f);
}

glm::vec3 PathCurve::OnCurve(float along) const {
    // The very end belongs to the last segment: with three points, along = 2 gives segment 1 and t
    // = 1.
    const int segment = std::min(static_cast<int>(along), static_cast<int>(points.size()) - 2);
    const float t = along - static_cast<float>(segment);
    const glm::vec3 p1 = Point(segment), p2 = Point(segment + 1);
    if (type == PathType::Linear) return p1 + (p2 - p1) * t;
    const glm::vec3 p0 = Point(segment - 1), p3 = Point(segment + 2);
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
}

glm::vec3 PathCurve::Point(int index) const {
    const int last = static_cast<int>(points.size()) - 1;
    // Mirroring the neighbour past an end keeps the curve heading straight out of its end points.
    if (index < 0) return 2.0f * points[0] - points[1];
    if (index > last) return 2.0f * points[static_cast<std::size_t>(last)] - points[static_cast<std::size_t>(last - 1)];
    return points[static_cast<std::size_t>(index)];
}

}  // namespace engine
