#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

class LayeredBroadphase;

// Bullet's world, with continuous collision for every dynamic body whatever its shape. Bullet's own
// guards only a sphere about the centre of a body made of one convex shape, so offset, compound and
// wide bodies would pass through what lay off that sphere's path. Here every part of a body that
// could outrun its own size within a step is swept: the solver gets a contact ahead with the first
// thing each part would meet, and should it still carry the body on, the body stops where its first
// part meets something. Colliders standing as their own world objects have their bounds refreshed
// by the physics layer as they are moved, so the step looks again at the bounds of bodies only.
class SweepingWorld : public btDiscreteDynamicsWorld {
public:
    SweepingWorld(btDispatcher* dispatcher, LayeredBroadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

    // Whether some point of a body could move farther than `size` between two poses, when no point
    // of its shape lies farther than `reach` from its origin.
    static bool Outruns(const btTransform& from, const btTransform& to, btScalar size, btScalar reach);
    // How far some point of a body may move between two poses.
    static btScalar Farthest(const btTransform& from, const btTransform& to, btScalar reach);

    // Calls visit(shape, part, localPose) for every convex part of a body's shape; `part` is the
    // child index that Bullet's contacts and hits name.
    template <class Visit>
    static void ForEachPart(const btCollisionShape& shape, Visit visit) {
        if (!shape.isCompound()) {
            if (shape.isConvex()) visit(static_cast<const btConvexShape&>(shape), 0, btTransform::getIdentity());
            return;
        }
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (const btCollisionShape* child = compound.getChildShape(i); child->isConvex())
                visit(*static_cast<const btConvexShape*>(child), i, compound.getChildTransform(i));
    }

    struct Hit;  // what a part of a body would meet first

    // Bullet's convex sweep of a shape of `mover`, but exact against long boxes: a box is met through
    // its part about the swept path (see NearBoxPart).
    void SweepShape(const btCollisionObject& mover, const btConvexShape& shape, const btTransform& from,
                    const btTransform& to, ConvexResultCallback& result, btScalar allowedPenetration = 0) const;

    // A collider of no body moves only when game code moves it, and never sleeps or wakes with an
    // island: it is filed in the broadphase alone, left out of the world's list of objects, so that
    // the step's passes over that list (bounds, kinematic states, islands) go over bodies and the
    // colliders riding on them only, however large a crowd stands about.
    void AddStill(btCollisionObject& object, int group, int mask);
    void RemoveStill(btCollisionObject& object);

    void updateAabbs() override;

protected:
    void createPredictiveContacts(btScalar step) override;
    void integrateTransforms(btScalar step) override;

private:
    // Whether a body is swept on its way to `to`: it moves farther than its size, or the last step
    // met something on its way.
    static bool Swept(const btRigidBody& body, const btTransform& to);
    // Calls found(hit) with the first solid that each part of a body would meet on its way, and with
    // what a part touches and heads into as it sets out; tells whether any part touches anything then.
    template <class Found>
    bool SweepParts(btRigidBody& body, const btTransform& to, Found found);
    void AddContactAhead(btRigidBody& body, const Hit& hit, btScalar step);
    // Bullet turns a body at most an eighth of a turn a step, and a faster spin, such as a contact
    // far off a fast body's centre gives it, would be a turn the step does not show: a pose part
    // way through the step would be turned farther than the step's end, where the sweeps leave it.
    // The spin is held to what the step shows.
    static void HoldSpin(btRigidBody& body, btScalar step);
    // How far, up to `reached` of the step, a body that touches something as the step begins goes
    // before it sinks deeper into anything than it already is (`gap`) or than the sweeps allow.
    btScalar BeforeSinking(btRigidBody& body, btScalar step, btScalar reached, btScalar gap);

    LayeredBroadphase& layered;
};

}  // namespace engine
