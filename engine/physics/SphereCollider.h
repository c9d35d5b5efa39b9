/*
 * Declares a ball-shaped collider: a reflected radius, and the override that makes its Bullet
 * shape.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void Reflect(Type<SphereCollider>& type);
    float radius = 0.5f;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace engine
