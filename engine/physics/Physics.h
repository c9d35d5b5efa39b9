#pragma once

#include <limits>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries of the running engine's physics world. Triggers count. Without a PhysicsSystem they find
// nothing.
class Physics {
public:
    static constexpr LayerMask kAllLayers{~0u};

    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             LayerMask layerMask = kAllLayers);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, LayerMask layerMask = kAllLayers);
    static glm::vec3 GetGravity();
    static void SetGravity(const glm::vec3& gravity);
};

}  // namespace engine
