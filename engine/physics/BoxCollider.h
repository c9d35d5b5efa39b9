/*
 * A collider shaped as a box, `size` holding its full side lengths before scaling.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Reflect(Type<BoxCollider>& type);
    glm::vec3 size{1.0f};

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
};

}  // namespace engine
