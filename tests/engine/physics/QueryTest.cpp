/*
 * Checks ray and sphere queries against a small fixed scene: which colliders they find, how layer
 * masks filter them, and what a hit reports. The fixture lines up a trigger, a body and a wall
 * along X, so the nearest hit depends on the mask and the ray's length. One test uses a long road
 * box instead, to measure precision far from a box's middle. The last one passes NaN and expects
 * empty results and a log line for each query.
 */
#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::LayerMask;
using engine::Physics;

constexpr int kShootable = 8;
constexpr int kZones = 9;

// Along +X from the origin: a trigger zone at x=3 (layer Zones), a dynamic box at x=6 (Shootable),
// a static wall at x=10 (Default).
class QueryTest : public PhysicsTest {
protected:
    QueryTest() {
        Box("zone", {3, 0, 0}, {1, 1, 1}, Motion::Static, true).SetLayer(kZones);
        engine::GameObject& target = Box("target", {6, 0, 0}, {1, 1, 1}, Motion::Dynamic);
        target.SetLayer(kShootable);
        // The target must stay at y = 0, in the path of the rays.
        BodyOf(target).SetUseGravity(false);
        Box("wall", {10, 0, 0}, {1, 4, 4});
        Steps(1);
    }
    static LayerMask Only(std::initializer_list<int> layers) {
        LayerMask mask;
        // One bit per layer: {8, 9} gives 256 + 512 = 768. The shift is unsigned, so layer 31
        // works too.
        for (int layer : layers) mask.value |= 1u << layer;
        return mask;
    }
};

struct RayCase {
    const char* name;
    LayerMask mask;
    float maxDistance;
    const char* expectedHit;  // null: nothing
    float expectedDistance;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RaycastTest : public QueryTest, public testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FindsTheNearestColliderOnTheMaskedLayers) {
    const RayCase& c = GetParam();
    const auto hit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask);
    if (!c.expectedHit) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetName(), c.expectedHit);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

// The boxes are 1 thick along X, so their near faces are half a unit before their centres: 2.5,
// 5.5 and 9.5. The ray of length 5 ends 0.5 short of the target. The mask 1u is layer 0, where the
// wall was left.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    testing::Values(RayCase{"TriggersCount", Physics::kAllLayers, 100, "zone", 2.5f},
                    RayCase{"MaskSkipsTheTrigger", LayerMask{1u << kShootable}, 100, "target", 5.5f},
                    RayCase{"MaskSkipsTheBody", LayerMask{1u}, 100, "wall", 9.5f},
                    RayCase{"ShortRayStopsBeforeTheBody", LayerMask{1u << kShootable}, 5.0f, nullptr, 0},
                    RayCase{"EmptyMaskHitsNothing", LayerMask{0u}, 100, nullptr, 0}),
    CaseName<RayCase>);

TEST_F(QueryTest, RaycastTellsTheBodyOfWhatItHit) {
    // The direction has length 2 here: it need not be a unit vector for the ray to hit.
    const auto hit = Physics::Raycast({0, 0, 0}, {2, 0, 0}, 100, Only({kShootable}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidbody, hit->collider->GetAttachedRigidbody());
    ASSERT_NE(hit->rigidbody, nullptr);
    EXPECT_EQ(hit->rigidbody->GetName(), "target");
}

std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
    std::vector<std::string> names;
    for (const engine::Collider* collider : colliders) names.push_back(collider->GetName());
    return names;
}

TEST_F(QueryTest, OverlapSphereFindsCollidersOnTheMaskedLayersTriggersIncluded) {
    using testing::UnorderedElementsAre;
    // The sphere covers x from 3.3 to 5.7, reaching into the zone, which ends at 3.5, and the
    // target, which starts at 5.5. With radius 0.5 it covers only 4 to 5, the gap between them.
    // The order of the results is not part of the check.
    EXPECT_THAT(Names(Physics::OverlapSphere({4.5f, 0, 0}, 1.2f)), UnorderedElementsAre("zone", "target"));
    EXPECT_THAT(Names(Physics::OverlapSphere({4.5f, 0, 0}, 1.2f, Only({kZones}))), UnorderedElementsAre("zone"));
    EXPECT_THAT(Names(Physics::OverlapSphere({4.5f, 0, 0}, 0.5f)), testing::IsEmpty());
    // This sphere reaches all three objects, and the mask alone keeps the zone out.
    EXPECT_THAT(Names(Physics::OverlapSphere({8, 0, 0}, 10.0f, Only({0, kShootable}))), UnorderedElementsAre("target", "wall"));
}

// Bullet alone is off by centimetres on long boxes, and far from their middle can miss them: a
// wheel riding a road would chatter and fall through.
TEST_F(PhysicsTest, RaysMeetLongBoxesExactlyAlongTheirWholeLength) {
    Box("road", {0, -0.5f, 500}, {10, 1, 1200});
    // The road runs from z = -100 to 1100. The uneven stride places the rays at many different
    // offsets, up to about 10 from either end.
    for (float z = -90.0f; z < 1090.0f; z += 7.3f) {
        // The road's top is at y = 0, so the hit is 0.58 away and the ray reaches just 0.07 beyond
        // it. An error larger than that would be a miss, not merely a wrong distance.
        const auto hit = Physics::Raycast({3, 0.58f, z}, {0, -1, 0}, 0.65f);
        ASSERT_TRUE(hit.has_value()) << "at z " << z;
        EXPECT_NEAR(hit->distance, 0.58f, 1e-4f) << "at z " << z;
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    }
}

TEST_F(QueryTest, NonFiniteQueriesAreRefusedWithOneLogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {1, 0, 0}).has_value());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, nan).empty());
    // One line for each of the two refused queries, and none from setting up the scene.
    EXPECT_EQ(engine::Log::Lines().size(), 2u);
}

}  // namespace
}  // namespace physics_test
