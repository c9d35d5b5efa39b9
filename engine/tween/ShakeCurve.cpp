/*
 * Builds the offsets of a shake or a punch up front, then reads them back by linear interpolation.
 * Both builders take their count from OffsetCount, scale with Fade and append a zero, so the list
 * is never empty and OffsetAt can index it. Random numbers are drawn only while a shake is built;
 * a finished curve gives the same offset for the same progress.
 */
#include "engine/tween/ShakeCurve.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// At least two, which leaves one offset before the closing zero and keeps Fade from dividing by
// zero. A vibrato of 10 over 0.5 seconds gives 5.
int OffsetCount(float vibrato, float duration) {
    return std::max(2, static_cast<int>(std::lround(std::max(vibrato, 0.0f) * std::max(duration, 0.0f))));
}

// Zeroes the axes a shake has no strength on, so that all of its motion goes where it may.
glm::vec3 OnShakenAxes(glm::vec3 direction, glm::vec3 strength) {
    for (int axis = 0; axis < 3; ++axis)
        if (strength[axis] == 0.0f) direction[axis] = 0.0f;
    const float length = glm::length(direction);
    return length > kTiny ? direction / length : glm::vec3(0.0f);
}

glm::vec3 RandomDirection() {
    return glm::vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
}

// `direction` turned by a random angle of up to `degrees` about a random axis across it.
glm::vec3 Stray(glm::vec3 direction, float degrees) {
    glm::vec3 axis = glm::cross(direction, RandomDirection());
    // The random vector may lie along `direction`, and the cross product then leaves no axis to
    // normalize.
    if (glm::length(axis) < kTiny) return direction;
    const float angle = glm::radians(Random::Range(-degrees, degrees));
    return glm::angleAxis(angle, glm::normalize(axis)) * direction;
}

// Amplitude of the index-th of `count` offsets: down to nothing by the last, or steady.
float Fade(int index, int count, bool fadeOut) {
    return fadeOut ? 1.0f - static_cast<float>(index) / static_cast<float>(count - 1) : 1.0f;
}

}  // namespace

ShakeCurve ShakeCurve::Shake(glm::vec3 strength, float duration, const ShakeOptions& options) {
    const int count = OffsetCount(options.vibrato, duration);
    std::vector<glm::vec3> points;
    glm::vec3 direction = OnShakenAxes(RandomDirection(), strength);
    for (int i = 0; i < count - 1; ++i) {
        points.push_back(direction * strength * Fade(i, count, options.fadeOut));
        const glm::vec3 next = OnShakenAxes(Stray(-direction, options.randomness), strength);
        // Straying may leave nothing on the shaken axes; a plain reversal then keeps the shake
        // going.
        direction = glm::length(next) > kTiny ? next : -direction;
    }
    points.emplace_back(0.0f);
    return ShakeCurve(std::move(points), options.snapping);
}

ShakeCurve ShakeCurve::Punch(glm::vec3 punch, float duration, const PunchOptions& options) {
    const int count = OffsetCount(options.vibrato, duration);
    std::vector<glm::vec3> points;
    for (int i = 0; i < count - 1; ++i) {
        // Odd offsets swing back past the start by the elasticity: with a count of 5 and an
        // elasticity of 0.5, the factors after fading are 1, -0.375, 0.5, -0.125 and the closing
        // 0.
        const float swing = i % 2 == 0 ? 1.0f : -options.elasticity;
        points.push_back(punch * swing * Fade(i, count, true));
    }
    points.emplace_back(0.0f);
    return ShakeCurve(std::move(points), options.snapping);
}

glm::vec3 ShakeCurve::OffsetAt(float progress) const {
    const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(offsets.size());
    // At progress 1 `along` equals the size, so the index is held at the last offset and the
    // fraction below becomes 1.
    const std::size_t index = std::min(static_cast<std::size_t>(along), offsets.size() - 1);
    const glm::vec3 from = index == 0 ? glm::vec3(0.0f) : offsets[index - 1];
    const glm::vec3 offset = from + (offsets[index] - from) * (along - static_cast<float>(index));
    return snapping ? glm::round(offset) : offset;
}

}  // namespace engine
