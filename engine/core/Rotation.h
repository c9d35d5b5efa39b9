#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Left-handed, +Y up, +Z forward. Euler angles in degrees apply roll about Z, then pitch about X,
// then yaw about Y; angles read back lie in [0, 360).
glm::quat Euler(const glm::vec3& degrees);
glm::vec3 EulerAngles(const glm::quat& rotation);

// Turns +Z to `forward`, with +Y as close to `up` as possible. A zero forward gives identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

// Unsigned angle between two rotations in degrees.
float Angle(const glm::quat& a, const glm::quat& b);

}  // namespace engine
