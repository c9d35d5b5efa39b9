#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

namespace engine {

class NavigationSystem;

// Moves its object over the navigation mesh towards a destination, steering around other agents.
class NavAgent : public Behaviour {
public:
    static void Reflect(Type<NavAgent>& type);

    float speed = 3.5f;           // units per second; a change applies at once
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second the object turns towards its heading
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;

    void OnEnable() override;
    void OnDisable() override;

    // A destination off the mesh is replaced by the nearest point on it.
    void SetDestination(const glm::vec3& point);
    glm::vec3 GetDestination() const { return destination; }
    bool HasPath() const { return hasDestination; }
    float GetRemainingDistance() const;
    glm::vec3 GetVelocity() const;
    bool IsStopped() const { return stopped; }
    void SetStopped(bool value);
    bool IsOnNavMesh() const { return crowdIndex >= 0; }

private:
    friend class NavigationSystem;

    glm::vec3 destination{0.0f};
    bool hasDestination = false;
    bool stopped = false;
    NavigationSystem* navigation = nullptr;  // the system this agent joined, while it is enabled
    int crowdIndex = -1;
    glm::vec3 placedAt{0.0f};  // where this agent last put its object, to notice teleports
    bool far = false;          // stepped every other frame, as chosen at its last turn
};

}  // namespace engine
