/*
 * Converts between quaternions, Euler angles in degrees and look directions. Euler composes yaw,
 * pitch and roll, and EulerAngles takes a matrix apart by the same product, so the order of the
 * axes has to change in both or in neither.
 */
#include "engine/core/Rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

// fmod keeps the sign of its input: -450 gives -90, which becomes 270.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Rounding can land exactly on 360 for tiny negative inputs.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(yaw * pitch * roll);
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
    // For M = Ry * Rx * Rz: m12 = -sin(x), m02/m22 = tan(y), m10/m11 = tan(z) (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int column) { return m[column][row]; };
    // Rounding can push the entry just past 1, where asin would return NaN.
    const float sinPitch = glm::clamp(-at(1, 2), -1.0f, 1.0f);
    float pitch = std::asin(sinPitch), yaw, roll;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(at(0, 2), at(2, 2));
        roll = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: fold roll into yaw
        // With the pitch at 90 degrees only yaw minus roll can be told: pitch 90, yaw 30, roll 10
        // reads back as 90, 20, 0.
        yaw = std::atan2(-at(2, 0), at(0, 0));
        roll = 0.0f;
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {  // up parallel to forward: any perpendicular will do
        right = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value. For a quarter turn from identity
    // the dot is about 0.707, acos gives 45 degrees, and doubling gives 90.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace engine
