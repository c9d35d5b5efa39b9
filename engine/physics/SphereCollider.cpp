/*
 * Builds the Bullet sphere for a collider from its radius and the scale passed in: radius 0.5
 * under scale (1, 2, 3) gives 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Log.h"

namespace engine {

void SphereCollider::Reflect(Type<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    // A sphere stays round: the largest scale axis sets its size.
    const float scaled = radius * std::max({scale.x, scale.y, scale.z});
    // NaN compares false with everything, so `<= 0` alone would let it through to Bullet.
    if (!std::isfinite(scaled) || scaled <= 0.0f) {
        Log::Error("physics: SphereCollider on '{}' has radius {}; it must be above zero", GetName(), radius);
        return nullptr;
    }
    return std::make_unique<btSphereShape>(scaled);
}

}  // namespace engine
