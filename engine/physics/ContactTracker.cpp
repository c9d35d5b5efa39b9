#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldObjects.h"

namespace engine {
namespace {

// A trigger pair begins to touch at this depth. A solid pair touches as soon as Bullet keeps a
// contact point, since the solver already pushes on those, so the impact is seen before it is
// spent. Either stays touching while any point is kept, so resting contacts that flicker about
// zero are not reported over and over.
constexpr btScalar kOverlapDistance = 0.001f;

bool Touches(const Collider& a, const Collider& b, const btManifoldPoint& point) {
    return (!a.isTrigger && !b.isTrigger) || point.getDistance() <= kOverlapDistance;
}

bool KeyLess(const ContactPair& x, const ContactPair& y) {
    return std::less<>{}(x.a, y.a) || (x.a == y.a && std::less<>{}(x.b, y.b));
}
bool SameKey(const ContactPair& x, const ContactPair& y) { return x.a == y.a && x.b == y.b; }

ContactPair Ordered(Collider* a, Collider* b, const glm::vec3& point, glm::vec3 normalTowardsA, float impulse) {
    if (std::less<>{}(b, a)) {
        std::swap(a, b);
        normalTowardsA = -normalTowardsA;
    }
    return {a, b, point, normalTowardsA, impulse};
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher) {
    seen.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() == 0) continue;
        const btCollisionObject& body0 = *manifold.getBody0();
        const btCollisionObject& body1 = *manifold.getBody1();
        // Only a compound body's points can name different colliders; elsewhere one look serves all.
        const bool onePair = !body0.getCollisionShape()->isCompound() && !body1.getCollisionShape()->isCompound();
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* a = ColliderAt(body0, point.m_index0);
            Collider* b = ColliderAt(body1, point.m_index1);
            if (!a || !b) continue;
            bool touches = Touches(*a, *b, point);
            float impulse = point.getAppliedImpulse();
            if (onePair) {
                for (int q = p + 1; q < manifold.getNumContacts(); ++q) {
                    touches = touches || Touches(*a, *b, manifold.getContactPoint(q));
                    impulse += manifold.getContactPoint(q).getAppliedImpulse();
                }
            }
            // Bullet's normal lies on body1 and points towards body0.
            seen.push_back({Ordered(a, b, ToGlm(point.getPositionWorldOnB()), ToGlm(point.m_normalWorldOnB), impulse), touches});
            if (onePair) break;
        }
    }
}

const std::vector<ContactPair>& ContactTracker::Update(btDispatcher& dispatcher, const std::vector<ContactPair>& swept) {
    Gather(dispatcher);
    for (const ContactPair& pass : swept) seen.push_back({Ordered(pass.a, pass.b, pass.point, pass.normal, 0.0f), true});
    std::sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) { return KeyLess(x.pair, y.pair); });

    kept.clear();
    began.clear();
    // Both lists are sorted by pair, so one walk tells which pairs were touching before.
    auto before = touching.begin();
    for (std::size_t i = 0; i < seen.size();) {
        Seen merged = seen[i];
        std::size_t j = i + 1;
        for (; j < seen.size() && SameKey(seen[j].pair, merged.pair); ++j) {
            merged.touching = merged.touching || seen[j].touching;
            merged.pair.impulse += seen[j].pair.impulse;
        }
        i = j;
        while (before != touching.end() && KeyLess(*before, merged.pair)) ++before;
        const bool wasTouching = before != touching.end() && SameKey(*before, merged.pair);
        if (merged.touching || wasTouching) kept.push_back(merged.pair);
        if (merged.touching && !wasTouching) began.push_back(merged.pair);
    }
    touching.swap(kept);
    return began;
}

void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(touching, [&](const ContactPair& pair) { return pair.a == &collider || pair.b == &collider; });
}

}  // namespace engine
