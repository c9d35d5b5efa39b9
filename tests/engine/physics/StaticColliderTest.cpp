#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

// Static colliders sleep in Bullet, so that a level's scenery costs nothing per step. They must
// still answer queries, meet bodies and report triggers wherever game code puts them.
namespace physics_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

engine::LayerMask Everything() {
    engine::LayerMask mask;
    mask.value = ~0u;
    return mask;
}

class StaticColliderTest : public PhysicsTest {
protected:
    bool HitsFromAbove(const glm::vec3& at) const {
        return physics.Raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 20.0f, Everything()).has_value();
    }
    bool Overlaps(const glm::vec3& at, const engine::GameObject& object) const {
        const std::vector<engine::Collider*> found = physics.OverlapSphere(at, 0.1f, Everything());
        return std::any_of(found.begin(), found.end(), [&](const engine::Collider* c) { return &c->GetGameObject() == &object; });
    }
    // A ball at rest on the ground, asleep.
    engine::GameObject& SleepingBall() {
        Ground();
        engine::GameObject& ball = Ball("ball", {0, 0.25f, 0}, 0.25f);
        Steps(200);
        EXPECT_TRUE(BodyOf(ball).IsSleeping());
        return ball;
    }
};

TEST_F(StaticColliderTest, QueriesFindStaticCollidersWhereTheirTransformsPutThem) {
    engine::GameObject& wall = Box("wall", {0, 0, 0}, {1, 1, 1});
    engine::GameObject& zone = Box("zone", {0, 0, 5}, {1, 1, 1}, Motion::Static, true);
    Steps(30);
    EXPECT_TRUE(HitsFromAbove({0, 0, 0}));
    EXPECT_TRUE(Overlaps({0, 0, 5}, zone));

    wall.GetTransform().SetPosition({10, 0, 0});
    zone.GetTransform().SetPosition({10, 0, 5});
    Steps(30);
    EXPECT_FALSE(HitsFromAbove({0, 0, 0}));
    EXPECT_TRUE(HitsFromAbove({10, 0, 0}));
    EXPECT_FALSE(Overlaps({0, 0, 5}, zone));
    EXPECT_TRUE(Overlaps({10, 0, 5}, zone));
}

// A spawned copy is made where its original stands and moved away before the world steps: queries
// find it where it went, and a ball dropped there lands on it, as if it had been made there.
TEST_F(StaticColliderTest, ColliderMovedStraightAfterItWasAddedIsWhereItWasMoved) {
    engine::GameObject& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
    crate.GetTransform().SetPosition({10, 0, 0});
    EXPECT_FALSE(HitsFromAbove({0, 0, 0}));
    EXPECT_TRUE(HitsFromAbove({10, 0, 0}));

    engine::GameObject& zone = Box("zone", {0, 0, 5}, {1, 1, 1}, Motion::Static, true);
    zone.GetTransform().SetPosition({10, 0, 5});
    zone.AddComponent<Listener>();
    Ball("ball", {10, 0, 5}, 0.25f);
    Steps(1);
    EXPECT_THAT(Heard(), ElementsAre("zone:trigger:ball"));
    EXPECT_FALSE(Overlaps({0, 0, 5}, zone));
}

enum class Meeting { AddedAroundIt, MovedOntoIt, MovedAwayAndBack };

struct SleeperCase {
    const char* name;
    Meeting meeting;
};

void PrintTo(const SleeperCase& c, std::ostream* os) { *os << c.name; }

class SleepingBodyTriggerTest : public StaticColliderTest, public testing::WithParamInterface<SleeperCase> {};

// Neither a resting body nor a static trigger is awake, yet their meeting is reported at once.
TEST_P(SleepingBodyTriggerTest, TriggerReportsTheSleepingBodyInTheStepTheyMeet) {
    engine::GameObject* zone = nullptr;
    if (GetParam().meeting == Meeting::MovedOntoIt) zone = &Box("zone", {20, 1, 0}, {2, 2, 2}, Motion::Static, true);
    if (GetParam().meeting == Meeting::MovedAwayAndBack) zone = &Box("zone", {0, 1, 0}, {2, 2, 2}, Motion::Static, true);
    if (zone) zone->AddComponent<Listener>();
    SleepingBall();
    Heard();

    switch (GetParam().meeting) {
        case Meeting::AddedAroundIt:
            zone = &Box("zone", {0, 1, 0}, {2, 2, 2}, Motion::Static, true);
            zone->AddComponent<Listener>();
            break;
        case Meeting::MovedOntoIt: zone->GetTransform().SetPosition({0, 1, 0}); break;
        case Meeting::MovedAwayAndBack:
            zone->GetTransform().SetPosition({20, 1, 0});
            Steps(5);
            zone->GetTransform().SetPosition({0, 1, 0});
            break;
    }
    Steps(1);
    EXPECT_THAT(Heard(), ElementsAre("zone:trigger:ball"));
    Steps(20);
    EXPECT_THAT(Heard(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Meetings, SleepingBodyTriggerTest,
                         testing::Values(SleeperCase{"AddedAroundIt", Meeting::AddedAroundIt},
                                         SleeperCase{"MovedOntoIt", Meeting::MovedOntoIt},
                                         SleeperCase{"MovedAwayAndBack", Meeting::MovedAwayAndBack}),
                         CaseName<SleeperCase>);

TEST_F(StaticColliderTest, TriggerLongAtRestReportsABodyDroppedIntoIt) {
    Ground();
    Box("zone", {0, 1, 0}, {2, 2, 2}, Motion::Static, true).AddComponent<Listener>();
    Steps(200);
    Ball("ball", {0, 3, 0}, 0.25f);
    Steps(50);
    EXPECT_THAT(Heard(), ElementsAre("zone:trigger:ball"));
}

// A trigger crept along a centimetre a step, as a hit box on an animated bone is, meets a body
// lying still in the very step in which they first overlap: less than one step's creep short of
// it, nothing; then the entry, once.
TEST_F(StaticColliderTest, TriggerCreptUpToASleepingBodyReportsItInTheStepTheyMeet) {
    SleepingBall();
    engine::GameObject& box = Box("box", {1.005f, 0.25f, 0}, {0.2f, 0.2f, 0.2f}, Motion::Static, true);
    box.AddComponent<Listener>();
    Steps(5);
    // The ball reaches x = 0.25, the box 0.1 short of its centre: they overlap from x < 0.35 on.
    int crept = 0;
    while (crept < 100 && Heard().empty()) {
        ++crept;
        box.GetTransform().SetPosition({1.005f - 0.01f * static_cast<float>(crept), 0.25f, 0});
        Steps(1);
    }
    EXPECT_EQ(crept, 66);
    Steps(10);
    EXPECT_THAT(Heard(), IsEmpty());
}

// Two colliders on one object see the same move: each is found where it went, however the step
// keeps track of what it has looked at.
TEST_F(StaticColliderTest, EveryColliderOfAMovedObjectFollowsIt) {
    engine::GameObject& post = Box("post", {0, 0, 0}, {1, 1, 1});
    auto& knob = post.AddComponent<engine::SphereCollider>();
    knob.radius = 0.5f;
    knob.center = {0, 0, 5};
    knob.Refresh();
    Steps(2);
    for (const float x : {10.0f, 20.0f}) {
        post.GetTransform().SetPosition({x, 0, 0});
        Steps(1);
        EXPECT_TRUE(HitsFromAbove({x, 0, 0})) << x;
        EXPECT_TRUE(HitsFromAbove({x, 0, 5})) << x;
        EXPECT_FALSE(HitsFromAbove({x - 10.0f, 0, 5})) << x;
    }
}

// Colliders leaving in the middle of the crowd leave no hole behind: those that stay still follow
// their objects, those gone are found nowhere, and one that joins afterwards takes part at once.
TEST_F(StaticColliderTest, CollidersLeftBehindByOthersStillFollowTheirObjects) {
    std::vector<engine::GameObject*> crates;
    for (int i = 0; i < 6; ++i) crates.push_back(&Box("crate", {3.0f * static_cast<float>(i), 0, 0}, {1, 1, 1}));
    Steps(2);
    for (const int gone : {1, 2, 4}) engine::Destroy(*crates[static_cast<std::size_t>(gone)]);
    Steps(1);
    engine::GameObject& late = Box("late", {0, 0, 30}, {1, 1, 1});
    for (const int kept : {0, 3, 5}) crates[static_cast<std::size_t>(kept)]->GetTransform().Translate({0, 0, 10}, engine::Space::World);
    late.GetTransform().SetPosition({0, 0, 40});
    Steps(1);
    for (int i = 0; i < 6; ++i) {
        const bool kept = i == 0 || i == 3 || i == 5;
        EXPECT_EQ(HitsFromAbove({3.0f * static_cast<float>(i), 0, 10}), kept) << i;
        EXPECT_FALSE(HitsFromAbove({3.0f * static_cast<float>(i), 0, 0})) << i;
    }
    EXPECT_TRUE(HitsFromAbove({0, 0, 40}));
    EXPECT_FALSE(HitsFromAbove({0, 0, 30}));
}

// A static wall moved out of a body's way lets it through; moved into it, stops it.
TEST_F(StaticColliderTest, MovedWallMeetsBodiesWhereItIsNow) {
    engine::GameObject& wall = Box("wall", {3, 0, 0}, {0.5f, 2, 2});
    wall.AddComponent<Listener>();
    Steps(100);
    wall.GetTransform().SetPosition({3, 0, 10});
    engine::GameObject& ball = Ball("ball", {0, 0, 0}, 0.25f);
    BodyOf(ball).SetUseGravity(false);
    BodyOf(ball).SetVelocity({5, 0, 0});
    Steps(50);
    EXPECT_GT(ball.GetTransform().GetPosition().x, 4.0f);
    EXPECT_THAT(Heard(), IsEmpty());

    wall.GetTransform().SetPosition({8, 0, 0});
    Steps(50);
    EXPECT_LT(ball.GetTransform().GetPosition().x, 7.75f);
    EXPECT_THAT(Heard(), ElementsAre("wall:collision:ball"));
}

}  // namespace
}  // namespace physics_test
