/*
 * Turns a list of points into a Bullet convex hull at the object's scale, after turning away lists
 * with too few points or a non-finite one. A refusal is logged and gives null, on which
 * PhysicsSystem::Attach leaves the collider out of the world.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {
namespace {

constexpr float kHullMargin = 0.01f;

}  // namespace

void MeshCollider::Reflect(Type<MeshCollider>& type) {
    type.Base<Collider>().Field("vertices", &MeshCollider::vertices);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
    if (vertices.size() < 4) {
        Log::Error("physics: MeshCollider on '{}' has {} vertices; a convex hull needs at least 4", GetName(),
                   vertices.size());
        return nullptr;
    }
    const auto bad = std::find_if(vertices.begin(), vertices.end(), [](const glm::vec3& v) { return !IsFinite(v); });
    if (bad != vertices.end()) {
        Log::Error("physics: MeshCollider on '{}': vertex {} is not finite", GetName(), bad - vertices.begin());
        return nullptr;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // Bullet grows a hull by its margin; a thin one keeps the hull the size of its points.
    hull->setMargin(kHullMargin);
    // The scale goes into each point, so the hull needs no scaling of its own. False puts off the
    // bounds update for each point; recalcLocalAabb does it once for all of them.
    for (const glm::vec3& vertex : vertices) hull->addPoint(ToBullet(vertex * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

}  // namespace engine
