/*
 * Builds a Bullet capsule along the chosen local axis from the scaled radius and height, or logs
 * and returns null when the settings make none.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::Reflect(Type<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    // Checked first, because the direction indexes the scale below.
    if (direction < 0 || direction > 2) {
        Log::Error("physics: CapsuleCollider on '{}' has direction {}; expected 0 (X), 1 (Y) or 2 (Z)", GetName(),
                   direction);
        return nullptr;
    }
    // The two axes across the capsule: direction 1 (Y) gives 2 (Z) and 0 (X).
    const int across1 = (direction + 1) % 3;
    const int across2 = (direction + 2) % 3;
    // The section must stay round, so the larger cross scale sets the radius.
    const float scaledRadius = radius * std::max(scale[across1], scale[across2]);
    // A height below the diameter becomes a sphere: radius 0.5 and height 0.6 give 1.
    const float scaledHeight = std::max(height * scale[direction], 2.0f * scaledRadius);
    if (!std::isfinite(scaledRadius) || !std::isfinite(scaledHeight) || scaledRadius <= 0.0f) {
        Log::Error("physics: CapsuleCollider on '{}' has radius {} and height {}; both must be above zero", GetName(),
                   radius, height);
        return nullptr;
    }
    // Bullet wants the length without the caps: radius 0.5 and height 2 leave 1.
    const float straight = scaledHeight - 2.0f * scaledRadius;
    switch (direction) {
        case 0: return std::make_unique<btCapsuleShapeX>(scaledRadius, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(scaledRadius, straight);
        default: return std::make_unique<btCapsuleShape>(scaledRadius, straight);
    }
}

}  // namespace engine
