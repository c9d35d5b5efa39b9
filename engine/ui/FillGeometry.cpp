/*
 * Cuts the unit square down to the share a fill amount shows and returns it as separate triangles,
 * three points each. Straight fills give one rectangle; a radial fill gives a fan around the
 * centre with its outer points on the square's edge.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine {

namespace {
void AppendRect(glm::vec2 min, glm::vec2 max, std::vector<glm::vec2>& out) {
    out.insert(out.end(), {min, {max.x, min.y}, max, min, max, {min.x, max.y}});
}

// Where a ray from the centre at `degrees` leaves the unit square.
glm::vec2 EdgePoint(float degrees) {
    const glm::vec2 direction{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
    // Stretches the longer component to 0.5: at 45 degrees the reach is about 0.707, which lands
    // on the corner (1, 1).
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + direction * reach;
}
}  // namespace

std::vector<glm::vec2> FillGeometry::Triangles(FillMethod method, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    std::vector<glm::vec2> out;
    if (amount <= 0.0f) return out;
    const bool fromFar = origin == 1;
    switch (method) {
        case FillMethod::Horizontal:
            AppendRect({fromFar ? 1.0f - amount : 0.0f, 0.0f}, {fromFar ? 1.0f : amount, 1.0f}, out);
            return out;
        case FillMethod::Vertical:
            AppendRect({0.0f, fromFar ? 1.0f - amount : 0.0f}, {1.0f, fromFar ? 1.0f : amount}, out);
            return out;
        case FillMethod::Radial360:
            return Radial(origin, clockwise, amount);
    }
    return out;
}

// A fan from the centre: the start and end of the sweep, and every corner the sweep passes.
std::vector<glm::vec2> FillGeometry::Radial(int origin, bool clockwise, float amount) {
    // Origin 0 starts at -90 degrees, the middle of the bottom edge, and each step moves a quarter
    // turn counterclockwise.
    const float start = -90.0f + 90.0f * static_cast<float>(std::clamp(origin, 0, 3));
    const float sweep = 360.0f * amount;
    const float direction = clockwise ? -1.0f : 1.0f;

    std::vector<float> offsets{0.0f};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Distance from the start to the corner along the sweep; the 720 keeps fmod's argument
        // positive. From the top (start 90) clockwise, corner 45 gives 45 and corner 315 gives
        // 135, so a sweep of 180 takes in both.
        float offset = std::fmod((corner - start) * direction + 720.0f, 360.0f);
        if (offset > 0.0f && offset < sweep) offsets.push_back(offset);
    }
    offsets.push_back(sweep);
    // The corners were visited by angle, not by sweep distance; the fan joins neighbours, so they
    // must be in order.
    std::sort(offsets.begin(), offsets.end());

    std::vector<glm::vec2> out;
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        out.insert(out.end(), {glm::vec2(0.5f), EdgePoint(start + direction * offsets[i]),
                               EdgePoint(start + direction * offsets[i + 1])});
    return out;
}

}  // namespace engine
