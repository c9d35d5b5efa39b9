/*
 * Checks which objects are told of trigger and collision contacts, how often, and with what
 * details. Listeners on the shapes record what they hear as text of the form hearer:kind:other,
 * and the tests compare that record after stepping the world. Parameterised suites cover the
 * pairings of motion kinds, layers changed in mid-fall and ways of switching a collider off. Where
 * both sides listen, the order of the two messages is left open.
 */
#include <ostream>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST_F(PhysicsTest, TriggerEnterComesOncePerPairToBothSides) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true).AddComponent<Listener>();
    engine::GameObject& ball = Ball("ball", {0, 3, 0}, 0.25f);
    ball.AddComponent<Listener>();
    Steps(60);  // falls through the zone and out below it
    // In 60 steps of 0.02 s the ball falls about 7 units, from 3 to well below the zone's bottom
    // at -1. It overlaps the zone for many steps, yet each side hears once.
    EXPECT_THAT(Heard(), UnorderedElementsAre("zone:trigger:ball", "ball:trigger:zone"));
}

TEST_F(PhysicsTest, BodyObjectHearsWhatItsChildCollidersTouch) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    engine::GameObject& car = Create("car");
    car.GetTransform().SetPosition({0, 3, 0});
    car.AddComponent<Listener>();
    Box("bumper", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, Motion::Static, false, &car.GetTransform()).AddComponent<Listener>();
    // The body is added last, when the child collider is already in place to be taken in. The car
    // has no collider of its own, so what it hears comes from the bumper.
    car.AddComponent<engine::Rigidbody>();
    Steps(40);
    EXPECT_THAT(Heard(), UnorderedElementsAre("car:trigger:zone", "bumper:trigger:zone"));
}

TEST_F(PhysicsTest, StaticCollidersNeverReportEachOtherHoweverTheyMove) {
    engine::GameObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    zone.AddComponent<Listener>();
    engine::GameObject& wall = Box("wall", {5, 0, 0}, {1, 1, 1});
    wall.AddComponent<Listener>();
    for (int i = 0; i < 10; ++i) {
        // The wall moves from x = 5 to 0.5 and overlaps the zone from below 1.5, so silence here
        // is not for want of contact.
        wall.GetTransform().SetPosition({5.0f - i * 0.5f, 0, 0});
        Steps(1);
    }
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(PhysicsTest, KinematicBodyEntersTriggers) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true).AddComponent<Listener>();
    engine::GameObject& mover = Box("mover", {5, 0, 0}, {1, 1, 1}, Motion::Kinematic);
    for (int i = 0; i < 20; ++i) {
        // Goes from 5 to -4.5, through the zone and out the other side, for one report.
        BodyOf(mover).MovePosition({5.0f - i * 0.5f, 0, 0});
        Steps(1);
    }
    EXPECT_THAT(Heard(), ElementsAre("zone:trigger:mover"));
}

TEST_F(PhysicsTest, PairReportsAgainAfterComingApart) {
    Box("zone", {0, 0, 0}, {1, 1, 1}, Motion::Static, true).AddComponent<Listener>();
    engine::GameObject& mover = Box("mover", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, Motion::Kinematic);
    // Moving from 0 to 0.1 stays inside and reports nothing new; going out to 3 ends the contact,
    // so coming back to 0 counts as a second entry. Hence two messages and not three.
    for (const float x : {0.0f, 0.1f, 3.0f, 0.0f}) {
        mover.GetTransform().SetPosition({x, 0, 0});
        Steps(2);
    }
    EXPECT_THAT(Heard(), ElementsAre("zone:trigger:mover", "zone:trigger:mover"));
}

struct CollisionCase {
    const char* name;
    Motion faller;
    Motion floor;
    bool reported;
};

void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }

class CollisionEnterTest : public PhysicsTest, public testing::WithParamInterface<CollisionCase> {};

// The faller starts touching the floor, so that kinematic and static fallers meet it as well.
TEST_P(CollisionEnterTest, ReportsOnlyWhenOneSideIsDynamic) {
    engine::GameObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10}, GetParam().floor);
    floor.AddComponent<Listener>();
    // The faller's underside is at -0.01, just inside the floor's top at 0.
    engine::GameObject& faller = Box("faller", {0, 0.49f, 0}, {1, 1, 1}, GetParam().faller);
    faller.AddComponent<Listener>();
    Steps(30);
    if (GetParam().reported) EXPECT_THAT(Heard(), UnorderedElementsAre("floor:collision:faller", "faller:collision:floor"));
    else EXPECT_THAT(Heard(), IsEmpty());
}

// A report needs a dynamic body on at least one side; kinematic and static shapes stay silent
// among themselves even while overlapping.
INSTANTIATE_TEST_SUITE_P(Pairs, CollisionEnterTest,
                         testing::Values(CollisionCase{"DynamicOnStatic", Motion::Dynamic, Motion::Static, true},
                                         CollisionCase{"DynamicOnKinematic", Motion::Dynamic, Motion::Kinematic, true},
                                         CollisionCase{"KinematicOnStatic", Motion::Kinematic, Motion::Static, false},
                                         CollisionCase{"KinematicOnKinematic", Motion::Kinematic, Motion::Kinematic, false},
                                         CollisionCase{"StaticOnStatic", Motion::Static, Motion::Static, false}),
                         CaseName<CollisionCase>);

TEST_F(PhysicsTest, CollisionTellsWhatWasHitAndHowHard) {
    Ground().AddComponent<Listener>();
    engine::GameObject& ball = Ball("ball", {0, 2, 0}, 0.5f);
    auto& listener = ball.AddComponent<Listener>();
    Steps(60);
    ASSERT_THAT(Heard(), UnorderedElementsAre("ground:collision:ball", "ball:collision:ground"));
    const engine::Collision& hit = listener.lastCollision;
    EXPECT_EQ(hit.gameObject->name, "ground");
    // The ground has a collider but no body, so this is null and the object has to be identified
    // through `gameObject`.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // With a radius of 0.5 the ball falls 1.5 units before touching, which gives about 5.4; 3 is a
    // loose lower bound.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f);  // the ground came up at the ball at about sqrt(2 g h)
    ASSERT_EQ(hit.contacts.size(), 1u);
    // The normal points from the surface that was hit towards the listener, here straight up.
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
}

// Switches off another object the moment it hears of a contact.
class Switcher : public engine::Behaviour {
public:
    // Runs while contacts are being reported, so the other object goes inactive before its own
    // message may have been delivered. The null check covers a switcher that has not been given a
    // target.
    void OnTriggerEnter(engine::Collider&) override {
        if (target) target->SetActive(false);
    }
    engine::GameObject* target = nullptr;
};

TEST_F(PhysicsTest, ObjectDeactivatedMidContactHearsNothing) {
    engine::GameObject& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true);
    engine::GameObject& ball = Ball("ball", {0, 3, 0}, 0.25f);
    // Whichever side hears first switches the other off, which must then hear nothing.
    zone.AddComponent<Listener>();
    zone.AddComponent<Switcher>().target = &ball;
    ball.AddComponent<Listener>();
    ball.AddComponent<Switcher>().target = &zone;
    Steps(60);
    EXPECT_EQ(Heard().size(), 1u);
    // Exactly one of the two stays active: the one that heard first and switched the other off.
    EXPECT_NE(zone.IsActiveSelf(), ball.IsActiveSelf());
}

TEST_F(PhysicsTest, ObjectDeactivatedBeforeTheStepHearsNothing) {
    Box("zone", {0, 0, 0}, {2, 2, 2}, Motion::Static, true).AddComponent<Listener>();
    // The ball's underside is at 1.05, just above the zone's top at 1, and one step of falling
    // does not close that gap.
    engine::GameObject& ball = Ball("ball", {0, 1.3f, 0}, 0.25f);
    ball.AddComponent<Listener>();
    Steps(1);
    // Moved into the middle of the zone and switched off before a step runs, so the overlap must
    // never be reported.
    ball.GetTransform().SetPosition({0, 0, 0});
    ball.SetActive(false);
    Steps(5);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(PhysicsTest, LayersKeptApartByTheMatrixNeitherReportNorCollide) {
    physics.CollisionMatrix().SetCollides(8, 9, false);
    engine::GameObject& ground = Ground();
    ground.SetLayer(8);
    ground.AddComponent<Listener>();
    engine::GameObject& ball = Ball("ball", {0, 0.6f, 0}, 0.5f);
    ball.SetLayer(9);
    ball.GetComponent<engine::Collider>()->Refresh();
    // In 25 steps the ball falls nearly 1.3 units, from 0.6 to below -0.6, which takes it through
    // a ground whose top is at 0.
    Steps(25);
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_LT(ball.GetTransform().GetPosition().y, -0.5f);
}

// Layers are plain fields: a ball given a new layer on its way down meets the ground by that one.
struct RelayerCase {
    const char* name;
    int from;
    int to;
    bool lands;
};

void PrintTo(const RelayerCase& c, std::ostream* os) { *os << c.name; }

class RelayeredBallTest : public PhysicsTest, public testing::WithParamInterface<RelayerCase> {};

TEST_P(RelayeredBallTest, MeetsTheGroundByTheLayerItHasWhenItGetsThere) {
    physics.CollisionMatrix().SetCollides(8, 9, false);
    Ground().SetLayer(8);
    engine::GameObject& ball = Ball("ball", {0, 3, 0}, 0.5f);
    ball.SetLayer(GetParam().from);
    // Refreshed for the starting layer only. The later change gets no refresh, so the simulation
    // has to notice it by itself.
    ball.GetComponent<engine::Collider>()->Refresh();
    Steps(5);
    // After five steps the ball has dropped about 0.06 and is still far above the ground, so the
    // change comes well before any contact.
    ball.SetLayer(GetParam().to);
    Steps(100);
    const float height = ball.GetTransform().GetPosition().y;
    // A ball resting on the ground has its centre one radius up, at 0.5; one that passes through
    // is far below after two seconds.
    if (GetParam().lands) EXPECT_NEAR(height, 0.5f, 0.05f);
    else EXPECT_LT(height, -0.5f);
}

// The ground is on layer 8, which is kept apart from 9 but meets 0, so the two rows cross that
// boundary in opposite directions.
INSTANTIATE_TEST_SUITE_P(Layers, RelayeredBallTest,
                         testing::Values(RelayerCase{"IntoAMeetingLayer", 9, 0, true},
                                         RelayerCase{"OutOfAMeetingLayer", 0, 9, false}),
                         CaseName<RelayerCase>);

struct SwitchCase {
    const char* name;
    // `on` sets the state outright, so the same function serves for switching off and back on.
    void (*set)(engine::GameObject& ground, bool on);
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class SwitchedOffColliderTest : public PhysicsTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchedOffColliderTest, StopsHoldingFromTheNextStepAndHoldsAgainWhenBack) {
    engine::GameObject& ground = Ground();
    engine::GameObject& box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, Motion::Dynamic);
    Steps(20);
    EXPECT_NEAR(box.GetTransform().GetPosition().y, 0.5f, 0.02f);
    GetParam().set(ground, false);
    Steps(20);
    // Twenty steps without support drop the box about 0.8, from 0.5 to below zero.
    EXPECT_LT(box.GetTransform().GetPosition().y, 0.0f);
    GetParam().set(ground, true);
    box.GetTransform().SetPosition({0, 0.5f, 0});
    // Cleared because the box has picked up nearly 4 units a second while falling, and would
    // otherwise hit the restored ground at that speed.
    BodyOf(box).SetVelocity({0, 0, 0});
    Steps(20);
    EXPECT_NEAR(box.GetTransform().GetPosition().y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOffColliderTest,
    testing::Values(SwitchCase{"DeactivatedObject", [](engine::GameObject& g, bool on) { g.SetActive(on); }},
                    SwitchCase{"DisabledCollider",
                               [](engine::GameObject& g, bool on) { g.GetComponent<engine::Collider>()->SetEnabled(on); }}),
    CaseName<SwitchCase>);

TEST_F(PhysicsTest, DisabledChildColliderLeavesItsBodysShape) {
    engine::GameObject& car = Box("car", {0, 5, 0}, {1, 1, 1}, Motion::Dynamic);
    // Without gravity the car stays at 5, so both rays meet it in the same place.
    BodyOf(car).SetUseGravity(false);
    engine::GameObject& roof = Box("roof", {0, 6, 0}, {1, 1, 1}, Motion::Static, false, &car.GetTransform());
    ASSERT_EQ(engine::Physics::Raycast({0, 20, 0}, {0, -1, 0})->collider->GetName(), "roof");
    roof.GetComponent<engine::Collider>()->SetEnabled(false);
    // One step lets the body's shape be rebuilt without the roof, after which the ray passes on to
    // the car's own top at 5.5.
    Steps(1);
    EXPECT_EQ(engine::Physics::Raycast({0, 20, 0}, {0, -1, 0})->collider->GetName(), "car");
}

}  // namespace
}  // namespace physics_test
