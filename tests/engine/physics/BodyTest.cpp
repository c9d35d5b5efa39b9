/*
 * Checks how rigid bodies move and which colliders belong to them: falling, teleporting, pushing,
 * and gaining or losing a body or a child collider while the simulation runs. Each test sets up
 * shapes through the shared fixture, advances a fixed number of steps, then reads transforms,
 * attached bodies and raycasts. A parameterised suite then hands non-finite values to body and
 * transform setters and checks that motion carries on as before.
 */
#include <limits>
#include <ostream>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, BodyFallsTheExpectedDistanceUnderGravity) {
    engine::GameObject& ball = Ball("ball", {0, 100, 0}, 0.5f);
    // Over 50 steps the velocity increments add up to 1 + 2 + ... + 50 = 1275 times g·dt², where
    // the continuous ½·g·t² would give 1250. The expected height therefore has to follow the
    // stepping and not the textbook formula.
    constexpr int kSteps = 50;
    Steps(kSteps);
    // Each step adds g·dt to the velocity, then moves by the new velocity.
    const float expected = 100.0f - 9.81f * kStep * kStep * kSteps * (kSteps + 1) / 2.0f;
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, expected, 1e-3f);
    EXPECT_NEAR(BodyOf(ball).GetVelocity().y, -9.81f * kStep * kSteps, 1e-3f);
}

TEST_F(PhysicsTest, BodyWithoutGravityStaysPut) {
    engine::GameObject& ball = Ball("ball", {0, 100, 0}, 0.5f);
    BodyOf(ball).SetUseGravity(false);
    Steps(50);
    EXPECT_EQ(ball.GetTransform().GetPosition().y, 100.0f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
    Ground();
    engine::GameObject& box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, Motion::Dynamic);
    Steps(30);
    box.GetTransform().SetPosition({20, 5, 0});
    Steps(1);
    EXPECT_NEAR(BodyOf(box).GetPosition().x, 20.0f, 1e-4f);
    // The body falls for one step from its new place: a little below 5, so it neither hung there
    // nor went back to the ground.
    EXPECT_LT(BodyOf(box).GetPosition().y, 5.0f);
    EXPECT_GT(BodyOf(box).GetPosition().y, 4.9f);
}

TEST_F(PhysicsTest, BodyAddedToALiveObjectSimulatesAtOnce) {
    engine::GameObject& crate = Box("crate", {0, 10, 0}, {1, 1, 1});
    Steps(5);
    EXPECT_EQ(crate.GetTransform().GetPosition().y, 10.0f);
    crate.AddComponent<engine::Rigidbody>();
    // The collider was there first, and it is bound to the new body before any step is run.
    EXPECT_EQ(crate.GetComponent<engine::Collider>()->GetAttachedRigidbody(), &BodyOf(crate));
    Steps(5);
    EXPECT_LT(crate.GetTransform().GetPosition().y, 10.0f);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStatic) {
    engine::GameObject& crate = Box("crate", {0, 10, 0}, {1, 1, 1}, Motion::Dynamic);
    Steps(5);
    engine::Destroy(BodyOf(crate));
    Steps(1);
    // Read after a step, once the removal has gone through; from here the height must not change
    // at all.
    const float y = crate.GetTransform().GetPosition().y;
    Steps(10);
    EXPECT_EQ(crate.GetTransform().GetPosition().y, y);
    const auto hit = engine::Physics::Raycast({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    // The collider is still hit, but no longer belongs to a body.
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(PhysicsTest, ChildCollidersJoinTheirParentsBody) {
    engine::GameObject& car = Box("car", {0, 5, 0}, {2, 1, 4}, Motion::Dynamic);
    // The cabin gets no body of its own, so its collider becomes part of the car's. Its top at 6.5
    // is above the car's at 5.5, so a ray from above meets the cabin first.
    engine::GameObject& cabin = Box("cabin", {0, 6, 0}, {1, 1, 1}, Motion::Static, false, &car.GetTransform());
    BodyOf(car).SetUseGravity(false);
    const auto hit = engine::Physics::Raycast({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetName(), "cabin");
    EXPECT_EQ(hit->rigidbody, &BodyOf(car));
    EXPECT_NEAR(hit->point.y, 6.5f, 1e-3f);
    EXPECT_EQ(cabin.GetComponent<engine::Collider>()->GetAttachedRigidbody(), &BodyOf(car));
}

TEST_F(PhysicsTest, DetachingAChildTakesItsColliderOutOfTheBody) {
    engine::GameObject& zombie = Box("zombie", {0, 5, 0}, {1, 1, 1}, Motion::Dynamic);
    engine::GameObject& arm = Box("arm", {3, 5, 0}, {1, 1, 1}, Motion::Static, false, &zombie.GetTransform());
    Steps(1);
    // Passing true keeps the arm's place in the world, so it should stay at height 5 while the
    // zombie falls.
    arm.GetTransform().SetParent(nullptr, true);
    const float armAt = arm.GetTransform().GetPosition().y;
    Steps(30);
    EXPECT_EQ(arm.GetComponent<engine::Collider>()->GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(arm.GetTransform().GetPosition().y, armAt);  // left behind, static, where it was
    EXPECT_LT(zombie.GetTransform().GetPosition().y, armAt - 1.5f);
    const auto down = engine::Physics::Raycast({3, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider->GetName(), "arm");
    EXPECT_EQ(down->rigidbody, nullptr);
    // Nothing of the arm is left in the zombie: a ray through where it would be on the zombie misses.
    const glm::vec3 zombieAt = zombie.GetTransform().GetPosition();
    // The ray starts 0.6 above the centre and runs 1.2 down, clearing a unit box by 0.1 at both
    // ends. The same ray over the zombie itself must hit, which shows that the miss is not due to
    // the ray.
    EXPECT_FALSE(engine::Physics::Raycast(zombieAt + glm::vec3(3, 0.6f, 0), {0, -1, 0}, 1.2f).has_value());
    EXPECT_TRUE(engine::Physics::Raycast(zombieAt + glm::vec3(0, 0.6f, 0), {0, -1, 0}, 1.2f).has_value());
}

TEST_F(PhysicsTest, ParentingUnderABodyJoinsItFromTheNextStep) {
    engine::GameObject& truck = Box("truck", {0, 5, 0}, {2, 1, 4}, Motion::Dynamic);
    BodyOf(truck).SetUseGravity(false);
    engine::GameObject& crate = Box("crate", {0, 6, 0}, {1, 1, 1});
    crate.GetTransform().SetParent(&truck.GetTransform(), true);
    // The change of parent is picked up by a step, so the attached body is not checked before one
    // has run.
    Steps(1);
    EXPECT_EQ(crate.GetComponent<engine::Collider>()->GetAttachedRigidbody(), &BodyOf(truck));
    BodyOf(truck).SetVelocity({0, 0, 5});
    Steps(10);
    // Ten steps of 0.02 s at 5 units a second make 1 unit, and the crate rides along with the
    // truck.
    EXPECT_NEAR(crate.GetTransform().GetPosition().z, 1.0f, 1e-3f);
    const auto hit = engine::Physics::Raycast({0, 20, 1}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetName(), "crate");
    EXPECT_NEAR(hit->point.y, 6.5f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnes) {
    Ground();
    engine::GameObject& pusher = Box("pusher", {-2, 0.5f, 0}, {1, 1, 1}, Motion::Kinematic);
    engine::GameObject& crate = Box("crate", {0, 0.5f, 0}, {1, 1, 1}, Motion::Dynamic);
    for (int i = 1; i <= 50; ++i) {
        // Fifty moves of 0.05 take the pusher from -2 to 0.5.
        BodyOf(pusher).MovePosition({-2.0f + i * 0.05f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().GetPosition().x, 0.5f, 1e-4f);
    // The pusher's front face ends at x = 1, which puts a crate touching it at about 1.5; 1.2
    // leaves room for slight overlap and still proves it was pushed.
    EXPECT_GT(crate.GetTransform().GetPosition().x, 1.2f);
}

struct NonFiniteCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach `kNan` and
    // `kInf` because those are constants at namespace scope.
    void (*poke)(engine::Rigidbody& body, engine::Transform& transform);
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.name; }

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class NonFiniteTest : public PhysicsTest, public testing::WithParamInterface<NonFiniteCase> {};

TEST_P(NonFiniteTest, IsRefusedWithOneLogLineAndNeverReachesTheWorld) {
    engine::GameObject& ball = Ball("ball", {0, 10, 0}, 0.5f);
    engine::Rigidbody& body = BodyOf(ball);
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    // The bad value comes after a good velocity has been set, so the checks can tell a refused
    // call from one that reset the body.
    GetParam().poke(body, ball.GetTransform());
    Steps(3);
    // Exactly one line also means that the refusal is not repeated on each of the three steps.
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    const glm::vec3 position = body.GetPosition();
    // The body keeps the velocity it had and covers three steps at 1 unit a second.
    EXPECT_NEAR(position.x, 3 * kStep, 1e-4f);
    EXPECT_EQ(position.y, 10.0f);
    EXPECT_EQ(body.GetVelocity(), glm::vec3(1, 0, 0));
}

// Each row spoils a single argument, as in `ForceAtPosition`, where the force is valid and the
// point is not. The last row goes through the transform, the other way a position can reach the
// body.
INSTANTIATE_TEST_SUITE_P(
    Values, NonFiniteTest,
    testing::Values(
        NonFiniteCase{"Velocity", [](engine::Rigidbody& b, engine::Transform&) { b.SetVelocity({kNan, 0, 0}); }},
        NonFiniteCase{"AngularVelocity", [](engine::Rigidbody& b, engine::Transform&) { b.SetAngularVelocity({0, kInf, 0}); }},
        NonFiniteCase{"Force", [](engine::Rigidbody& b, engine::Transform&) { b.AddForce({0, kInf, 0}); }},
        NonFiniteCase{"ForceAtPosition",
                      [](engine::Rigidbody& b, engine::Transform&) { b.AddForceAtPosition({0, 1, 0}, {kNan, 0, 0}); }},
        NonFiniteCase{"ExplosionPower",
                      [](engine::Rigidbody& b, engine::Transform&) { b.AddExplosionForce(kInf, {0, 0, 0}, 5); }},
        NonFiniteCase{"MovePosition", [](engine::Rigidbody& b, engine::Transform&) { b.MovePosition({0, kNan, 0}); }},
        NonFiniteCase{"Mass", [](engine::Rigidbody& b, engine::Transform&) { b.SetMass(kNan); }},
        NonFiniteCase{"TransformPosition",
                      [](engine::Rigidbody&, engine::Transform& transform) { transform.SetPosition({kNan, 10, 0}); }}),
    CaseName<NonFiniteCase>);

}  // namespace
}  // namespace physics_test
