#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

class btDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;

// Two colliders that touch, `a` the one made first. The point and normal are from the first contact
// seen; the normal points from b's surface towards a.
struct ContactPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float impulse = 0.0f;
};

// Remembers which colliders touched after the last step, so that each pair is reported once when
// it begins to touch and again only after it has come apart. The pairs that begin in one step are
// returned in the order the colliders were made, never of where they lie in memory, so that a run
// plays out the same way in every launch.
class ContactTracker {
public:
    // Reads the world's contacts after a step, with the passes that sweeping found; returns the pairs
    // that began to touch in this step.
    const std::vector<ContactPair>& Update(btDispatcher& dispatcher, const std::vector<ContactPair>& swept);
    // A collider that leaves the world starts afresh if it comes back.
    void Forget(const Collider& collider);

private:
    using Key = std::pair<Collider*, Collider*>;
    static Key KeyOf(Collider* a, Collider* b, bool& swapped);
    static bool Before(const Key& x, const Key& y);

    // One sighting of a pair: in a manifold, or in a swept pass. Kept small, as every contact of
    // the world is sorted each step; the details are read only for pairs that begin.
    struct Seen {
        Key key;
        const btPersistentManifold* manifold;
        const ContactPair* pass;
        bool swapped;  // the manifold's first body is the key's b
        bool touching;
    };

    void Gather(btDispatcher& dispatcher);
    static ContactPair Describe(const Seen& seen);

    std::vector<Seen> seen;
    std::vector<Key> touching;  // in the order of Before
    std::vector<Key> kept;
    std::vector<ContactPair> began;
};

}  // namespace engine
