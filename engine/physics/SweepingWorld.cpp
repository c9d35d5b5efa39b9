#include "engine/physics/SweepingWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/physics/NearBoxPart.h"
#include "engine/physics/WorldObjects.h"

namespace engine {

// The first solid thing one of a body's parts would meet on its way.
struct SweepingWorld::Hit {
    btScalar fraction = 1;             // of the way
    btVector3 normal{0, 1, 0};         // on the obstacle, towards the body
    btVector3 point{0, 0, 0};          // on the obstacle, where they meet
    btVector3 partTravel{0, 0, 0};     // the whole way of the part that meets it
    const btCollisionObject* obstacle = nullptr;
    int obstaclePart = -1;
    int part = 0;
};

namespace {

// Finds the nearest solid that one part of a body runs into; what it only grazes or leaves is left
// to the discrete contacts.
struct PartSweep : btCollisionWorld::ConvexResultCallback {
    PartSweep(btCollisionObject& moving, btOverlappingPairCache& pairs, btScalar allowedPenetration)
        : mover(moving), filter(pairs.getOverlapFilterCallback()), allowed(allowedPenetration) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& other = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (&other == &mover || !other.hasContactResponse()) return false;
        return !filter || filter->needBroadphaseCollision(mover.getBroadphaseHandle(), proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(travel) >= -allowed) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit.fraction = result.m_hitFraction;
        hit.normal = normal;
        hit.point = result.m_hitPointLocal;  // world space for convex casts
        hit.partTravel = travel;
        hit.obstacle = result.m_hitCollisionObject;
        hit.obstaclePart = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        hit.part = part;
        found = true;
        return result.m_hitFraction;
    }

    btCollisionObject& mover;
    const btOverlapFilterCallback* filter;
    btScalar allowed;
    btVector3 travel{0, 0, 0};
    int part = 0;
    bool found = false;
    SweepingWorld::Hit hit;
};

// Sweeps one shape past what the broadphase finds about its path, as Bullet's own sweep does, but
// past a box's part about the path only (see NearBoxPart).
struct NearPartSweep : btBroadphaseRayCallback {
    NearPartSweep(const btConvexShape& moving, const btTransform& start, const btTransform& end, const btVector3& low,
                  const btVector3& high, btCollisionWorld::ConvexResultCallback& found, btScalar allowedPenetration)
        : shape(moving), from(start), to(end), pathLow(low), pathHigh(high), result(found), allowed(allowedPenetration) {
        const btVector3 way = to.getOrigin() - from.getOrigin();
        const btVector3 direction = way.fuzzyZero() ? btVector3(0, 0, 0) : way.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(way);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape& whole = *object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (!NearBoxPart::Needed(whole)) {
            btCollisionWorld::objectQuerySingle(&shape, from, to, object, &whole, pose, result, allowed);
        } else if (const std::optional<NearBoxPart> part =
                       NearBoxPart::Of(static_cast<const btBoxShape&>(whole), pose, pathLow, pathHigh)) {
            btCollisionWorld::objectQuerySingle(&shape, from, to, object, &part->Shape(), part->Pose(), result, allowed);
        }
        return true;
    }

    const btConvexShape& shape;
    const btTransform& from;
    const btTransform& to;
    btVector3 pathLow;  // the bounds of the whole path
    btVector3 pathHigh;
    btCollisionWorld::ConvexResultCallback& result;
    btScalar allowed;
};

}  // namespace

void SweepingWorld::SweepShape(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                               ConvexResultCallback& result, btScalar allowedPenetration) const {
    // The shape's bounds about its origin over the turn it makes on the way, as Bullet's sweep has them.
    btVector3 travel, turn;
    btTransformUtil::calculateVelocity(from, to, 1, travel, turn);
    btVector3 low, high;
    shape.calculateTemporalAabb(btTransform(from.getRotation()), btVector3(0, 0, 0), turn, 1, low, high);
    btVector3 pathLow = from.getOrigin();
    btVector3 pathHigh = from.getOrigin();
    pathLow.setMin(to.getOrigin());
    pathHigh.setMax(to.getOrigin());
    NearPartSweep sweep(shape, from, to, pathLow + low, pathHigh + high, result, allowedPenetration);
    m_broadphasePairCache->rayTest(from.getOrigin(), to.getOrigin(), sweep, low, high);
}

bool SweepingWorld::Outruns(const btTransform& from, const btTransform& to, btScalar size, btScalar reach) {
    // A turn by angle a moves a point at distance r by the chord 2 r sin(a/2), and for rotation
    // matrices (2 sin(a/2))^2 = 3 - trace(to * from^T), the trace being the sum of the products of
    // their entries.
    const btMatrix3x3& a = from.getBasis();
    const btMatrix3x3& b = to.getBasis();
    const btScalar trace = a[0].dot(b[0]) + a[1].dot(b[1]) + a[2].dot(b[2]);
    const btScalar chord = std::sqrt(std::max(btScalar(0), 3 - trace));
    const btScalar farthest = (to.getOrigin() - from.getOrigin()).length() + chord * reach;
    return farthest > size;
}

template <class Found>
void SweepingWorld::SweepParts(btRigidBody& body, const btTransform& to, Found found) {
    const Rigidbody* owner = BodyOf(body);
    const btTransform& from = body.getWorldTransform();
    if (!owner || owner->sweepSize <= 0) return;
    if (!owner->sweptOn && !Outruns(from, to, owner->sweepSize, owner->sweepReach)) return;
    ForEachPart(*body.getCollisionShape(), [&](const btConvexShape& shape, int part, const btTransform& local) {
        PartSweep sweep(body, *m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo().m_allowedCcdPenetration);
        const btTransform start = from * local;
        const btTransform end = to * local;
        sweep.travel = end.getOrigin() - start.getOrigin();
        sweep.part = part;
        SweepShape(shape, start, end, sweep);
        if (sweep.found) found(sweep.hit);
    });
}

void SweepingWorld::AddContactAhead(btRigidBody& body, const Hit& hit) {
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.obstacle);
    m_predictiveManifolds.push_back(manifold);
    const btVector3 ahead = hit.partTravel * hit.fraction;
    const btVector3 onBody = hit.point - ahead;  // the body's point that will meet the obstacle, as the step begins
    btManifoldPoint point(body.getWorldTransform().invXform(onBody), hit.obstacle->getWorldTransform().invXform(hit.point),
                          hit.normal, ahead.dot(-hit.normal));
    btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
    added.m_positionWorldOnA = onBody;
    added.m_positionWorldOnB = hit.point;
    added.m_index0 = hit.part;
    added.m_index1 = hit.obstaclePart;
    added.m_combinedRestitution = 0;
    added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit.obstacle);
}

void SweepingWorld::AddStill(btCollisionObject& object, int group, int mask) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    object.setBroadphaseHandle(m_broadphasePairCache->createProxy(low, high, object.getCollisionShape()->getShapeType(), &object,
                                                                  group, mask, m_dispatcher1));
}

void SweepingWorld::RemoveStill(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    m_broadphasePairCache->getOverlappingPairCache()->cleanProxyFromPairs(proxy, m_dispatcher1);
    m_broadphasePairCache->destroyProxy(proxy, m_dispatcher1);
    object.setBroadphaseHandle(nullptr);
}

void SweepingWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!LoneColliderOf(*object) && (m_forceUpdateAllAabbs || object->isActive())) {
            updateSingleAabb(object);
        } else {
            // Told it stays, Bullet keeps the proxy among its moving ones rather than filing it
            // with the colliders of no body, which are looked up against the moving ones only.
            btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            m_broadphasePairCache->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
        }
    }
}

void SweepingWorld::createPredictiveContacts(btScalar step) {
    releasePredictiveContacts();
    btTransform end;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.predictIntegratedTransform(step, end);
        // Each part gets its own contact: one for the first hit alone would let the body turn about
        // it and carry its other parts on.
        bool met = false;
        SweepParts(body, end, [&](const Hit& hit) {
            AddContactAhead(body, hit);
            met = true;
        });
        if (Rigidbody* owner = BodyOf(body)) owner->sweptOn = met;
    }
}

void SweepingWorld::integrateTransforms(btScalar step) {
    btTransform end;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.predictIntegratedTransform(step, end);
        // A part that already touches something as the step begins is the discrete contacts' to
        // push out: stopping the body there would hold it fast inside.
        btScalar reached = 1;
        SweepParts(body, end, [&](const Hit& hit) {
            if (hit.fraction > 0) reached = std::min(reached, hit.fraction);
        });
        if (reached < 1) body.predictIntegratedTransform(step * reached, end);
        body.proceedToTransform(end);
    }
}

}  // namespace engine
