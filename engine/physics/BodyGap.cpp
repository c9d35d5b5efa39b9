/*
 * Measures how far a body would stand from its neighbours at a pose, without moving it there.
 * BodyGap hands the broadphase the shape's box at that pose; the proxies it meets come back to
 * GapFinder::process, which runs Bullet's finder on each pair that passes its checks. The finder
 * reports its points to the same object, where the least distance stays in `gap`.
 */
#include "engine/physics/BodyGap.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {
namespace {

// Runs the contact finder of each pair the body would make, and keeps the least gap it reports
// rather than the contacts themselves.
struct GapFinder : btBroadphaseAabbCallback, btManifoldResult {
    GapFinder(btCollisionWorld& inWorld, btRigidBody& moving, const btTransform& pose)
        : btManifoldResult(nullptr, nullptr),
          world(inWorld),
          body(moving),
          posed(nullptr, moving.getCollisionShape(), &moving, pose, -1, -1),
          filter(inWorld.getPairCache()->getOverlapFilterCallback()) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto& other = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The body's own proxy is still in the broadphase and would otherwise count as an obstacle
        // to itself.
        if (&other == &body || !other.hasContactResponse()) return true;
        auto* otherProxy = const_cast<btBroadphaseProxy*>(proxy);  // Bullet's filter takes its proxies mutable
        // The filter is given the body's broadphase handle, so the body must already be in the
        // world.
        if (filter && !filter->needBroadphaseCollision(body.getBroadphaseHandle(), otherProxy)) return true;
        const btCollisionObjectWrapper obstacle(nullptr, other.getCollisionShape(), &other, other.getWorldTransform(), -1, -1);
        btDispatcher& dispatcher = *world.getDispatcher();
        btCollisionAlgorithm* finder = dispatcher.findAlgorithm(&posed, &obstacle, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!finder) return true;
        setBody0Wrap(&posed);
        setBody1Wrap(&obstacle);
        finder->processCollision(&posed, &obstacle, world.getDispatchInfo(), this);
        // The finder lives in the dispatcher's memory: destroy it by hand first, then give the
        // memory back.
        finder->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(finder);
        return true;
    }

    // Distances of 0.02, -0.03 and 0.01 leave -0.03.
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override { gap = std::min(gap, depth); }

    btCollisionWorld& world;
    btRigidBody& body;
    btCollisionObjectWrapper posed;
    const btOverlapFilterCallback* filter;
    btScalar gap = BT_LARGE_FLOAT;
};

}  // namespace

btScalar BodyGap(btCollisionWorld& world, btRigidBody& body, const btTransform& pose) {
    GapFinder finder(world, body, pose);
    btVector3 low, high;
    body.getCollisionShape()->getAabb(pose, low, high);
    world.getBroadphase()->aabbTest(low, high, finder);
    return finder.gap;
}

}  // namespace engine
