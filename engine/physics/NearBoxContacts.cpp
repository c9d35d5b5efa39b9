/*
 * Stands between Bullet's dispatcher and its algorithms for spheres, capsules and hulls against
 * boxes, so that a long box is cut down before the gap is sought. The constructor registers a
 * factory for each pairing and order; when the dispatcher asks one for an algorithm, it builds
 * Bullet's own and wraps it. The wrapper then picks the whole box or its near part at each
 * collision pass and leaves the contact finding to the wrapped algorithm.
 */
#include "engine/physics/NearBoxContacts.h"

#include <new>
#include <optional>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "engine/physics/NearBoxPart.h"

namespace engine {
namespace {

// The convex shapes our colliders make, besides boxes.
constexpr int kConvexKinds[] = {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE};

// Bullet's algorithm for a convex shape and a box, handed the box's part near the shape.
class NearBoxAlgorithm : public btCollisionAlgorithm {
public:
    NearBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm& inner, bool first)
        : btCollisionAlgorithm(info), convex(inner), boxFirst(first) {}

    // The wrapped algorithm lives in memory from the dispatcher, so it is destroyed by hand and
    // its block given back there; a plain delete would not match how it was made.
    ~NearBoxAlgorithm() override {
        convex.~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(&convex);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override {
        const btCollisionObjectWrapper& box = boxFirst ? *a : *b;
        const btCollisionObjectWrapper& other = boxFirst ? *b : *a;
        btVector3 low, high;
        other.getCollisionShape()->getAabb(other.getWorldTransform(), low, high);
        // A box of an ordinary size is met whole, and so is one out of reach, which lets go of the contacts.
        const std::optional<NearBoxPart> part =
            NearBoxPart::Needed(*box.getCollisionShape())
                ? NearBoxPart::Of(static_cast<const btBoxShape&>(*box.getCollisionShape()), box.getWorldTransform(), low, high)
                : std::nullopt;
        if (!part) {
            convex.processCollision(a, b, dispatchInfo, result);
            return;
        }
        // The part keeps the box's collision object and indices, so contacts are still booked to
        // the real box; only shape and pose differ. For a box from -50 to 50 along x, unturned at
        // the origin, and a sphere of radius 0.5 at x = 30, the bounds 29.5 to 30.5 grow by 1 each
        // way, giving a part of half length 1.5 centred at 30.
        const btCollisionObjectWrapper near(box.m_parent, &part->Shape(), box.getCollisionObject(), part->Pose(),
                                            box.m_partId, box.m_index);
        // The order of a and b is kept, because the wrapped algorithm was created for that order.
        convex.processCollision(boxFirst ? &near : a, boxFirst ? b : &near, dispatchInfo, result);
    }

    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& dispatchInfo,
                                   btManifoldResult* result) override {
        return convex.calculateTimeOfImpact(a, b, dispatchInfo, result);
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { convex.getAllContactManifolds(manifolds); }

private:
    btCollisionAlgorithm& convex;
    bool boxFirst;
};

struct NearBoxCreate : btCollisionAlgorithmCreateFunc {
    NearBoxCreate(btCollisionAlgorithmCreateFunc& bullets, bool first) : convex(bullets), boxFirst(first) {}

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        // Both algorithms get the same construction info, and the wrapper takes over the inner
        // one, freeing it in its destructor.
        btCollisionAlgorithm* inner = convex.CreateCollisionAlgorithm(info, a, b);
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(NearBoxAlgorithm));
        return new (memory) NearBoxAlgorithm(info, *inner, boxFirst);
    }

    btCollisionAlgorithmCreateFunc& convex;  // Bullet's own for the pair
    bool boxFirst;
};

}  // namespace

NearBoxContacts::NearBoxContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration) {
    // Two tables, the step's contacts and the queries' closest points, each with the box second and first.
    for (const int kind : kConvexKinds) {
        for (const bool closestPoints : {false, true}) {
            for (const bool first : {false, true}) {
                const int a = first ? BOX_SHAPE_PROXYTYPE : kind;
                const int b = first ? kind : BOX_SHAPE_PROXYTYPE;
                // Taken from the configuration rather than the dispatcher's table, so what gets
                // wrapped is Bullet's own function. It is held by reference and must stay alive as
                // long as the factory does.
                btCollisionAlgorithmCreateFunc* bullets = closestPoints ? configuration.getClosestPointsAlgorithmCreateFunc(a, b)
                                                                        : configuration.getCollisionAlgorithmCreateFunc(a, b);
                // The dispatcher gets a bare pointer while the vector owns the factory; growth of
                // the vector moves only the owning pointers, so those already registered stay
                // valid.
                btCollisionAlgorithmCreateFunc* create = creates.emplace_back(std::make_unique<NearBoxCreate>(*bullets, first)).get();
                if (closestPoints) dispatcher.registerClosestPointsCreateFunc(a, b, create);
                else dispatcher.registerCollisionCreateFunc(a, b, create);
            }
        }
    }
}

// Defined here because the header only declares the factory type, which must be complete to be
// deleted.
NearBoxContacts::~NearBoxContacts() = default;

}  // namespace engine
