#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from the other collider's surface towards this one
};

// What OnCollisionEnter tells one side about the other. Valid for the call only.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // its body, or null when it is static
    GameObject* gameObject = nullptr;  // the other collider's object
    glm::vec3 relativeVelocity{0.0f};  // the other side's velocity minus this side's, as they met
    glm::vec3 impulse{0.0f};           // what the solver applied to this side in the step
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
