/*
 * Casts one ray and keeps the nearest accepted collider, from two sources that meet in Offer.
 * During the broadphase walk needsCollision settles lone boxes itself and lets other shapes go on
 * to Bullet, whose hits come back through addSingleResult. Result is for after the ray test, when
 * the best fraction is final.
 */
#include "engine/physics/NearestRay.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldObjects.h"

namespace engine {

NearestRay::NearestRay(const btVector3& rayFrom, const btVector3& rayTo, LayerMask layers,
                       const btCollisionObject* skip, bool triggers)
    : from(rayFrom), to(rayTo), mask(layers), ignore(skip), includeTriggers(triggers) {}

bool NearestRay::Wants(const Collider* collider) const {
    return collider && mask.Contains(collider->GetGameObject().GetLayer()) && (includeTriggers || !collider->isTrigger);
}

void NearestRay::Offer(Collider* collider, btScalar fraction, const btVector3& normal) const {
    // The first candidate is taken even at fraction 1, the ray's very end, where bestFraction also
    // starts; after that a tie keeps the earlier one.
    if (fraction >= bestFraction && best) return;
    best = collider;
    bestFraction = fraction;
    bestNormal = normal;
}

bool NearestRay::HitBox(const btTransform& pose, const btCollisionShape& shape, btScalar& fraction, btVector3& normal) const {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    // btRayAabb reads this as the farthest fraction to accept before writing the hit to it, so it
    // must be set before the call.
    fraction = 1.0f;
    btVector3 inward;
    // A ray from inside the box comes back with no face: it does not hit that box.
    if (!btRayAabb(pose.invXform(from), pose.invXform(to), -half, half, fraction, inward) || inward.fuzzyZero()) return false;
    normal = pose.getBasis() * -inward;  // btRayAabb's normal faces into the box
    return true;
}

bool NearestRay::needsCollision(btBroadphaseProxy* proxy) const {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (&object == ignore || !IsOurs(object)) return false;
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    Collider* collider = ColliderAt(object, -1);
    btScalar fraction;
    btVector3 normal;
    if (Wants(collider) && HitBox(object.getWorldTransform(), shape, fraction, normal)) Offer(collider, fraction, normal);
    // A lone box is turned away even when it was missed or unwanted, so Bullet's own test never
    // answers for it.
    return false;
}

btScalar NearestRay::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const btCollisionObject& object = *result.m_collisionObject;
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = ColliderAt(object, child);
    // Handing back the fraction unchanged keeps the ray at its present reach, so an unwanted
    // collider does not hide what lies behind it.
    if (!Wants(collider)) return m_closestHitFraction;
    btScalar fraction = result.m_hitFraction;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Only compound bodies come this way with boxes: their parts are boxes of their own.
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.isCompound() && child >= 0) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        HitBox(object.getWorldTransform() * compound.getChildTransform(child), *compound.getChildShape(child), fraction, normal);
    }
    Offer(collider, fraction, normal);
    // A lone box found in needsCollision may be nearer than this hit, say 0.3 against 0.5; passing
    // on the smaller lets Bullet drop later hits beyond it.
    m_closestHitFraction = bestFraction;
    return bestFraction;
}

std::optional<RaycastHit> NearestRay::Result(float length) const {
    if (!best) return std::nullopt;
    // `length` must be the distance between the two ends: at fraction 0.25 of a ray 40 long, the
    // point lies a quarter of the way along and the distance is 10.
    const btVector3 point = from.lerp(to, bestFraction);
    return RaycastHit{ToGlm(point), glm::normalize(ToGlm(bestNormal)), bestFraction * length, best, best->GetAttachedRigidbody()};
}

}  // namespace engine
