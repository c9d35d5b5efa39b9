#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;

// The nearest thing a ray met. Valid until the world changes.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or null when it is static
};

}  // namespace engine
