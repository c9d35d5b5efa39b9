/*
 * Checks which proxies a LayeredBroadphase pairs up, and which it finds by ray, when each is filed
 * by layer and kind. Every test adds unit cubes through the fixture and reads the outcome in two
 * places: the overlapping pair cache, for pairs that stand, and the filter callback's log, for
 * pairs that were merely asked about. The two differ in meaning, since a pair refused by the
 * filter leaves the cache unchanged but still costs a question. The ray test leaves pairs aside
 * and gathers the layers its callback is shown.
 */
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include "engine/physics/LayeredBroadphase.h"

namespace physics_test {
namespace {

using engine::LayeredBroadphase;

constexpr int kShotLayer = 3;  // a layer that ignores itself
constexpr int kWallLayer = 5;    // one that touches itself
// Masks hold one bit per layer: 8 for layer 3 and 32 for layer 5, so 40 here. A layer touches
// itself when its own bit is in its mask.
constexpr int kShotsAndWalls = (1 << kShotLayer) | (1 << kWallLayer);
constexpr int kWallsOnly = 1 << kWallLayer;

// Notes every pair the broadphase puts to the world's filter, and lets through what the layers allow.
struct AskedPairs : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        asked.emplace_back(LayeredBroadphase::LayerOf(*a), LayeredBroadphase::LayerOf(*b));
        // Only a's mask is consulted, so the tests give both sides masks that agree. A shot asking
        // about a wall gives (32 >> 5) & 1 = 1, about another shot (32 >> 3) & 1 = 0.
        return (a->m_collisionFilterMask >> LayeredBroadphase::LayerOf(*b)) & 1;
    }
    int Between(int layerA, int layerB) const {
        int count = 0;
        // Either order counts, and a pair asked about twice counts twice.
        for (const auto& [a, b] : asked) count += (a == layerA && b == layerB) || (a == layerB && b == layerA);
        return count;
    }
    // Mutable because Bullet declares the filter call const.
    mutable std::vector<std::pair<int, int>> asked;
};

class LayeredBroadphaseTest : public testing::Test {
protected:
    LayeredBroadphaseTest() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter); }
    ~LayeredBroadphaseTest() override {
        // Runs while the dispatcher and filter, members of the fixture, are still alive.
        for (btBroadphaseProxy* proxy : proxies) broadphase.destroyProxy(proxy, &dispatcher);
    }

    btBroadphaseProxy* Add(int layer, int mask, const btVector3& centre, int kind = 0) {
        const btVector3 half(0.5f, 0.5f, 0.5f);
        proxies.push_back(broadphase.createProxy(centre - half, centre + half, 0, nullptr,
                                                 LayeredBroadphase::GroupOf(kind, layer), mask, &dispatcher));
        return proxies.back();
    }
    void MoveAll(const btVector3& by) {
        for (btBroadphaseProxy* proxy : proxies)
            broadphase.setAabb(proxy, proxy->m_aabbMin + by, proxy->m_aabbMax + by, &dispatcher);
        broadphase.calculateOverlappingPairs(&dispatcher);
    }
    int Pairs() { return broadphase.getOverlappingPairCache()->getNumOverlappingPairs(); }

    btDefaultCollisionConfiguration configuration;
    // Built from the configuration's address, so it must be declared after it.
    btCollisionDispatcher dispatcher{&configuration};
    LayeredBroadphase broadphase;
    AskedPairs filter;
    std::vector<btBroadphaseProxy*> proxies;
};

// A burst of bullets on one spot, moved together: none is ever put to the filter with another, so
// the work grows with their number, not its square.
TEST_F(LayeredBroadphaseTest, MembersOfALayerThatIgnoresItselfAreNeverPairedWithEachOther) {
    constexpr int kBurst = 200;
    Add(kWallLayer, kShotsAndWalls, {0, 0, 0});
    for (int i = 0; i < kBurst; ++i) Add(kShotLayer, kWallsOnly, {0, 0, 0});
    // Each step of 2 carries the unit cubes wholly clear of their former bounds. Shots paired
    // among themselves would make 200 * 199 / 2 = 19900 pairs.
    for (int step = 0; step < 3; ++step) MoveAll({0.0f, 0.0f, 2.0f});

    EXPECT_EQ(filter.Between(kShotLayer, kShotLayer), 0);
    EXPECT_GE(filter.Between(kShotLayer, kWallLayer), kBurst);
    EXPECT_EQ(Pairs(), kBurst);  // each bullet with the wall that moves along
}

TEST_F(LayeredBroadphaseTest, ALayerThatTouchesItselfPairsItsMembers) {
    for (int i = 0; i < 4; ++i) Add(kWallLayer, kShotsAndWalls, {0.1f * static_cast<float>(i), 0, 0});
    // Cubes one unit wide, at most 0.3 apart, all overlap: 4 * 3 / 2 = 6.
    EXPECT_EQ(Pairs(), 6);
    MoveAll({0, 0, 0.01f});
    EXPECT_EQ(Pairs(), 6);
}

// Still proxies (colliders of no body) only ever meet moving ones.
TEST_F(LayeredBroadphaseTest, StillProxiesMeetMovingOnesOnly) {
    Add(kWallLayer, kShotsAndWalls, {0, 0, 0}, LayeredBroadphase::kStill);
    Add(kWallLayer, kShotsAndWalls, {0, 0, 0}, LayeredBroadphase::kStill);
    // The masks would allow this pair, so an empty log shows it was ruled out before the filter.
    EXPECT_EQ(filter.asked.size(), 0u);
    Add(kWallLayer, kShotsAndWalls, {0, 0, 0});
    EXPECT_EQ(Pairs(), 2);
}

TEST_F(LayeredBroadphaseTest, PairsComeApartWhenTheirBoundsDo) {
    btBroadphaseProxy* wall = Add(kWallLayer, kShotsAndWalls, {0, 0, 0});
    Add(kShotLayer, kWallsOnly, {0, 0, 0});
    ASSERT_EQ(Pairs(), 1);
    broadphase.setAabb(wall, wall->m_aabbMin + btVector3(0, 50, 0), wall->m_aabbMax + btVector3(0, 50, 0), &dispatcher);
    broadphase.calculateOverlappingPairs(&dispatcher);
    EXPECT_EQ(Pairs(), 0);
}

// A proxy moved to another layer is found by what its new layer touches, and no longer by its old one's.
TEST_F(LayeredBroadphaseTest, ARefiledProxyIsPairedInItsNewLayer) {
    Add(kShotLayer, kWallsOnly, {0, 0, 0});
    btBroadphaseProxy* other = Add(kShotLayer, kWallsOnly, {0, 0, 0});
    ASSERT_EQ(Pairs(), 0);
    broadphase.Refile(*other, LayeredBroadphase::GroupOf(0, kWallLayer), kShotsAndWalls);
    // No move or pair calculation comes between, so refiling alone must bring the pair about.
    EXPECT_EQ(Pairs(), 1);
    EXPECT_EQ(LayeredBroadphase::LayerOf(*other), kWallLayer);
}

struct Visited : btBroadphaseRayCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        layers.insert(LayeredBroadphase::LayerOf(*proxy));
        // True lets the search go on to further proxies.
        return true;
    }
    std::set<int> layers;
};

TEST_F(LayeredBroadphaseTest, RayTestsLookInTheLayersAskedFor) {
    Add(kShotLayer, kWallsOnly, {0, 0, 5});
    Add(kWallLayer, kShotsAndWalls, {0, 0, 8}, LayeredBroadphase::kStill);
    const btVector3 from(0, 0, 0), to(0, 0, 10);
    const auto cast = [&](std::uint32_t layers) {
        Visited visited;
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero component has no inverse, so a huge number takes its place; this ray gives
            // (huge, huge, 1).
            visited.m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            visited.m_signs[i] = visited.m_rayDirectionInverse[i] < 0;
        }
        visited.m_lambda_max = direction.dot(to - from);
        broadphase.RayTest(from, to, visited, btVector3(0, 0, 0), btVector3(0, 0, 0), layers);
        return visited.layers;
    };
    EXPECT_EQ(cast(~0u), (std::set<int>{kShotLayer, kWallLayer}));
    // The shot lies nearer on the same ray, yet is passed over because its layer is not asked for.
    EXPECT_EQ(cast(kWallsOnly), (std::set<int>{kWallLayer}));
}

}  // namespace
}  // namespace physics_test
