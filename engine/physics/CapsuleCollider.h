#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with round ends; `height` is the whole length, ends included, along `direction`
// (0: X, 1: Y, 2: Z).
class CapsuleCollider : public Collider {
public:
    static void Reflect(Type<CapsuleCollider>& type);
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace engine
