#include "engine/physics/SweepingWorld.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <optional>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/physics/BodyGap.h"
#include "engine/physics/LayeredBroadphase.h"
#include "engine/physics/NearBoxPart.h"
#include "engine/physics/WorldObjects.h"

namespace engine {

// The first solid thing one of a body's parts would meet on its way.
struct SweepingWorld::Hit {
    btScalar fraction = 1;             // of the way
    btVector3 normal{0, 1, 0};         // on the obstacle, towards the body
    btVector3 point{0, 0, 0};          // on the obstacle, where they meet
    const btCollisionObject* obstacle = nullptr;
    int obstaclePart = -1;
    int part = 0;
};

namespace {

// How often the way of a swept body that touches something is looked at, per length of the body's
// size, and how finely the look that finds it sunk in is halved back.
constexpr int kLooksPerSize = 4;
constexpr int kMostLooks = 64;
constexpr int kHalvings = 8;

// Finds the nearest solid that one part of a body runs into, and whether the part touches
// anything as it sets out; what it only grazes or leaves is left to the discrete contacts. Whether
// the part runs into something is told by the way of its point that meets it, turn included: a
// spinning part may strike with an end while its centre heads elsewhere.
struct PartSweep : btCollisionWorld::ConvexResultCallback {
    PartSweep(btCollisionObject& moving, btOverlappingPairCache& pairs, btScalar allowedPenetration, const btTransform& from,
              const btTransform& to)
        : mover(moving), filter(pairs.getOverlapFilterCallback()), allowed(allowedPenetration), start(from.getOrigin()) {
        btTransformUtil::calculateVelocity(from, to, 1, travel, turn);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& other = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (&other == &mover || !other.hasContactResponse()) return false;
        return !filter || filter->needBroadphaseCollision(mover.getBroadphaseHandle(), proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const btVector3& point = result.m_hitPointLocal;  // world space for convex casts
        const btVector3 pointTravel = travel + turn.cross(point - (start + travel * result.m_hitFraction));
        // What the part touches as it sets out hides nothing farther on its way.
        const bool setOut = result.m_hitFraction == 0;
        touches = touches || setOut;
        if (normal.dot(pointTravel) >= -allowed) return m_closestHitFraction;
        Hit& met = setOut ? touch : hit;
        (setOut ? touchesHeadOn : found) = true;
        met.fraction = result.m_hitFraction;
        met.normal = normal;
        met.point = point;
        met.obstacle = result.m_hitCollisionObject;
        met.obstaclePart = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        met.part = part;
        if (!setOut) m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

    using Hit = SweepingWorld::Hit;

    btCollisionObject& mover;
    const btOverlapFilterCallback* filter;
    btScalar allowed;
    btVector3 start;  // the part's origin as the step begins
    btVector3 travel;  // of that origin over the step
    btVector3 turn;    // axis times angle over the step
    int part = 0;
    bool found = false;          // hit holds the first solid met on the way
    bool touches = false;        // the part touches something as it sets out
    bool touchesHeadOn = false;  // touch holds something it touches and heads into
    Hit hit;
    Hit touch;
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

SweepingWorld::SweepingWorld(btDispatcher* dispatcher, LayeredBroadphase* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), layered(*broadphase) {}

void SweepingWorld::SweepShape(const btCollisionObject& mover, const btConvexShape& shape, const btTransform& from,
                               const btTransform& to, ConvexResultCallback& result, btScalar allowedPenetration) const {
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
    // Only the layers the mover touches can hold anything it meets: in its own, if that ignores
    // itself, a burst of bullets would find each other by the thousand.
    const auto layers = static_cast<std::uint32_t>(mover.getBroadphaseHandle()->m_collisionFilterMask);
    layered.RayTest(from.getOrigin(), to.getOrigin(), sweep, low, high, layers);
}

bool SweepingWorld::Outruns(const btTransform& from, const btTransform& to, btScalar size, btScalar reach) {
    return Farthest(from, to, reach) > size;
}

btScalar SweepingWorld::Farthest(const btTransform& from, const btTransform& to, btScalar reach) {
    // A turn by angle a moves a point at distance r by the chord 2 r sin(a/2), and for rotation
    // matrices (2 sin(a/2))^2 = 3 - trace(to * from^T), the trace being the sum of the products of
    // their entries.
    const btMatrix3x3& a = from.getBasis();
    const btMatrix3x3& b = to.getBasis();
    const btScalar trace = a[0].dot(b[0]) + a[1].dot(b[1]) + a[2].dot(b[2]);
    const btScalar chord = std::sqrt(std::max(btScalar(0), 3 - trace));
    return (to.getOrigin() - from.getOrigin()).length() + chord * reach;
}

bool SweepingWorld::Swept(const btRigidBody& body, const btTransform& to) {
    const Rigidbody* owner = BodyOf(body);
    if (!owner || owner->sweepSize <= 0) return false;
    return owner->sweptOn || Outruns(body.getWorldTransform(), to, owner->sweepSize, owner->sweepReach);
}

template <class Found>
bool SweepingWorld::SweepParts(btRigidBody& body, const btTransform& to, Found found) {
    bool touches = false;
    const btTransform& from = body.getWorldTransform();
    ForEachPart(*body.getCollisionShape(), [&](const btConvexShape& shape, int part, const btTransform& local) {
        const btTransform start = from * local;
        const btTransform end = to * local;
        PartSweep sweep(body, *m_broadphasePairCache->getOverlappingPairCache(), getDispatchInfo().m_allowedCcdPenetration,
                        start, end);
        sweep.part = part;
        SweepShape(body, shape, start, end, sweep);
        if (sweep.found) found(sweep.hit);
        if (sweep.touchesHeadOn) found(sweep.touch);
        touches = touches || sweep.touches;
    });
    return touches;
}

void SweepingWorld::AddContactAhead(btRigidBody& body, const Hit& hit, btScalar step) {
    btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.obstacle);
    m_predictiveManifolds.push_back(manifold);
    // The body's point that meets the obstacle, and its gap to it as the step begins.
    btTransform meeting;
    body.predictIntegratedTransform(step * hit.fraction, meeting);
    const btVector3 onBodyLocal = meeting.invXform(hit.point);
    const btVector3 onBody = body.getWorldTransform() * onBodyLocal;
    const btScalar gap = std::max(btScalar(0), (onBody - hit.point).dot(hit.normal));
    btManifoldPoint point(onBodyLocal, hit.obstacle->getWorldTransform().invXform(hit.point), hit.normal, gap);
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
        if (!LoneColliderOf(*object) && (m_forceUpdateAllAabbs || object->isActive())) updateSingleAabb(object);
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
        Rigidbody* owner = BodyOf(body);
        if (!Swept(body, end)) {
            if (owner) owner->sweptOn = false;
            continue;
        }
        // Each part gets its own contact: one for the first hit alone would let the body turn about
        // it and carry its other parts on.
        bool met = false;
        const bool touches = SweepParts(body, end, [&](const Hit& hit) {
            AddContactAhead(body, hit, step);
            met = true;
        });
        owner->sweptOn = met || touches;
    }
}

void SweepingWorld::integrateTransforms(btScalar step) {
    btTransform end;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        HoldSpin(body, step);
        body.predictIntegratedTransform(step, end);
        if (Swept(body, end)) {
            // A part that already touches something as the step begins is the discrete contacts'
            // to push out: stopping the body there would hold it fast inside.
            btScalar reached = 1;
            const bool touches = SweepParts(body, end, [&](const Hit& hit) {
                if (hit.fraction > 0) reached = std::min(reached, hit.fraction);
            });
            // But the turn the solver gave it about what it touches may carry the rest of it on
            // into that, which a sweep from touching cannot see; and a sweep of a fast spinning
            // shape may give up near what it meets. A body whose way passes anything is looked at
            // along it.
            const btScalar gap = BodyGap(*this, body, body.getWorldTransform());
            if (BodyOf(body)->sweptOn || touches || gap < 0) reached = BeforeSinking(body, step, reached, gap);
            if (reached < 1) body.predictIntegratedTransform(step * reached, end);
        }
        body.proceedToTransform(end);
    }
}

void SweepingWorld::HoldSpin(btRigidBody& body, btScalar step) {
    const btScalar most = ANGULAR_MOTION_THRESHOLD / step;
    const btVector3& spin = body.getAngularVelocity();
    if (spin.length2() > most * most) body.setAngularVelocity(spin.normalized() * most);
}

btScalar SweepingWorld::BeforeSinking(btRigidBody& body, btScalar step, btScalar reached, btScalar gap) {
    const btScalar deepest = std::min(gap, -getDispatchInfo().m_allowedCcdPenetration);
    const auto sinks = [&](btScalar fraction) {
        btTransform pose;
        body.predictIntegratedTransform(step * fraction, pose);
        return BodyGap(*this, body, pose) < deepest;
    };
    // Looked at often enough that nothing as thick as the body lies unseen between two looks.
    btTransform end;
    body.predictIntegratedTransform(step * reached, end);
    const Rigidbody& owner = *BodyOf(body);
    const btScalar way = Farthest(body.getWorldTransform(), end, owner.sweepReach);
    const int looks = std::clamp(static_cast<int>(std::ceil(way * kLooksPerSize / owner.sweepSize)), 1, kMostLooks);
    btScalar clear = 0;
    for (int look = 1; look <= looks; ++look) {
        const btScalar at = reached * static_cast<btScalar>(look) / static_cast<btScalar>(looks);
        if (!sinks(at)) {
            clear = at;
            continue;
        }
        btScalar deep = at;
        for (int halving = 0; halving < kHalvings; ++halving) {
            const btScalar middle = (clear + deep) / 2;
            (sinks(middle) ? deep : clear) = middle;
        }
        return clear;
    }
    return reached;
}

}  // namespace engine
