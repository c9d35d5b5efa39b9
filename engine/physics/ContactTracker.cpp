#include "engine/physics/ContactTracker.h"

#include <algorithm>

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

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(Collider* a, Collider* b, bool& swapped) {
    swapped = b->Serial() < a->Serial();
    return swapped ? Key{b, a} : Key{a, b};
}

bool ContactTracker::Before(const Key& x, const Key& y) {
    const auto serials = [](const Key& key) { return std::pair(key.first->Serial(), key.second->Serial()); };
    return serials(x) < serials(y);
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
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
            for (int q = p + 1; onePair && !touches && q < manifold.getNumContacts(); ++q)
                touches = Touches(*a, *b, manifold.getContactPoint(q));
            bool swapped = false;
            const Key key = KeyOf(a, b, swapped);
            seen.push_back({key, &manifold, nullptr, swapped, touches});
            if (onePair) break;
        }
    }
}

ContactPair ContactTracker::Describe(const Seen& sighting) {
    if (sighting.pass) {
        ContactPair pair = *sighting.pass;
        if (pair.a != sighting.key.first) pair.normal = -pair.normal;
        pair.a = sighting.key.first;
        pair.b = sighting.key.second;
        return pair;
    }
    const btPersistentManifold& manifold = *sighting.manifold;
    const btManifoldPoint& first = manifold.getContactPoint(0);
    float impulse = 0.0f;
    for (int p = 0; p < manifold.getNumContacts(); ++p) impulse += manifold.getContactPoint(p).getAppliedImpulse();
    // Bullet's normal lies on body1 and points towards body0.
    const glm::vec3 towardsBody0 = ToGlm(first.m_normalWorldOnB);
    return {sighting.key.first, sighting.key.second, ToGlm(first.getPositionWorldOnB()),
            sighting.swapped ? -towardsBody0 : towardsBody0, impulse};
}

const std::vector<ContactPair>& ContactTracker::Update(btDispatcher& dispatcher, const std::vector<ContactPair>& swept) {
    seen.clear();
    Gather(dispatcher);
    for (const ContactPair& pass : swept) {
        bool swapped = false;
        const Key key = KeyOf(pass.a, pass.b, swapped);
        seen.push_back({key, nullptr, &pass, swapped, true});
    }
    std::sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) { return Before(x.key, y.key); });

    kept.clear();
    began.clear();
    // Both lists are sorted by pair, so one walk tells which pairs were touching before.
    auto before = touching.begin();
    for (std::size_t i = 0; i < seen.size();) {
        const Seen& first = seen[i];
        bool touches = false;
        for (; i < seen.size() && seen[i].key == first.key; ++i) touches = touches || seen[i].touching;
        while (before != touching.end() && Before(*before, first.key)) ++before;
        const bool wasTouching = before != touching.end() && *before == first.key;
        if (touches || wasTouching) kept.push_back(first.key);
        if (touches && !wasTouching) began.push_back(Describe(first));
    }
    touching.swap(kept);
    return began;
}

void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(touching, [&](const Key& key) { return key.first == &collider || key.second == &collider; });
}

}  // namespace engine
