#pragma once

#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/core/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Finds the nearest of our colliders along a ray, on the masked layers, triggers if asked.
// Bullet's ray test against convex shapes is off by a centimetre or two on long boxes such as
// roads, and on very long ones can miss them: enough to make wheel springs chatter or drop a car
// through the road. Boxes have an exact answer, so they get it.
class NearestRay : public btCollisionWorld::RayResultCallback {
public:
    NearestRay(const btVector3& from, const btVector3& to, LayerMask mask, const btCollisionObject* ignore,
               bool includeTriggers);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;
    // The hit, with distances along a ray `length` long.
    std::optional<RaycastHit> Result(float length) const;

private:
    bool Wants(const Collider* collider) const;
    // Bullet sees a lone box only through needsCollision, which is const: hence the mutable best.
    void Offer(Collider* collider, btScalar fraction, const btVector3& normal) const;
    bool HitBox(const btTransform& pose, const btCollisionShape& shape, btScalar& fraction, btVector3& normal) const;

    btVector3 from;
    btVector3 to;
    LayerMask mask;
    const btCollisionObject* ignore;
    bool includeTriggers;
    mutable Collider* best = nullptr;
    mutable btScalar bestFraction = 1.0f;
    mutable btVector3 bestNormal{0, 1, 0};
};

}  // namespace engine
