#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// The convex hull of a set of points in the object's local space, as scene data lists them.
class MeshCollider : public Collider {
public:
    static void Reflect(Type<MeshCollider>& type);
    std::vector<glm::vec3> vertices;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace engine
