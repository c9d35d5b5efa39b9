/*
 * Turns the box's size and the object's scale into a Bullet shape, or logs and returns null.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::Reflect(Type<BoxCollider>& type) { type.Base<Collider>().Field("size", &BoxCollider::size); }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    // Bullet takes half extents: size (2, 1, 4) at scale 1 gives (1, 0.5, 2).
    const glm::vec3 half = size * scale * 0.5f;
    // A zero or negative scale fails here too, though the log shows only the size.
    if (!IsFinite(half) || half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) {
        Log::Error("physics: BoxCollider on '{}' has size ({}, {}, {}); every side must be above zero", GetName(),
                   size.x, size.y, size.z);
        return nullptr;
    }
    return std::make_unique<btBoxShape>(ToBullet(half));
}

}  // namespace engine
