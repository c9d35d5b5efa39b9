#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::ContactPair;

// Colliders made in one order but lying in memory in the other, as another launch's heap may
// have them: the pairs that begin together are listed in the order the colliders were made, and
// each names the one made first as `a`.
TEST(ContactTrackerTest, PairsThatBeginTogetherComeInTheOrderTheirCollidersWereMade) {
    std::array<std::optional<engine::SphereCollider>, 4> slots;
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) slot->emplace();  // the last slot first
    const auto at = [&](std::size_t i) -> Collider* { return &*slots[i]; };
    ASSERT_LT(at(0), at(3));
    ASSERT_LT(at(3)->Serial(), at(0)->Serial());

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    const std::vector<ContactPair> swept{{at(0), at(1)}, {at(2), at(3)}, {at(1), at(3)}};
    engine::ContactTracker tracker;
    std::vector<std::pair<Collider*, Collider*>> began;
    for (const ContactPair& pair : tracker.Update(dispatcher, swept)) began.emplace_back(pair.a, pair.b);

    const std::vector<std::pair<Collider*, Collider*>> madeOrder{{at(3), at(2)}, {at(3), at(1)}, {at(1), at(0)}};
    EXPECT_EQ(began, madeOrder);
    EXPECT_TRUE(tracker.Update(dispatcher, swept).empty());  // still touching: nothing begins again
}

}  // namespace
}  // namespace physics_test
