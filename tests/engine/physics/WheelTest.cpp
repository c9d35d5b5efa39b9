/*
 * Judges wheel colliders by what they do to the rigid bodies they carry and stand on. The car
 * fixture drops a body on four wheels and lets it settle before each of its tests, so these start
 * near rest with loaded springs. A test then sets torque, brake, steering or velocity, steps the
 * world again and compares the motion with figures worked out from weight, spring stiffness and
 * wheel radius. The last test does without the car and checks the opposite push, on the body under
 * a wheel.
 */
#include <gtest/gtest.h>

#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A one-tonne car body on four wheels, facing +Z, let down onto flat ground.
class WheelTest : public PhysicsTest {
protected:
    WheelTest() : car(Box("car", {0, 1, 0}, {2, 0.5f, 4}, Motion::Dynamic)) {
        Ground();
        BodyOf(car).SetMass(1000.0f);
        // The front pair at z = 1.5 comes first: the steering test relies on indices 0 and 1 being
        // the front wheels.
        for (const glm::vec3 corner : {glm::vec3(-1, 1, 1.5f), glm::vec3(1, 1, 1.5f), glm::vec3(-1, 1, -1.5f), glm::vec3(1, 1, -1.5f)}) {
            engine::GameObject& wheel = Create("wheel", &car.GetTransform());
            wheel.GetTransform().SetPosition(corner);
            wheels.push_back(&wheel.AddComponent<engine::WheelCollider>());
        }
        Steps(150);
    }
    template <class Set>
    void ForEachWheel(Set set) {
        for (engine::WheelCollider* wheel : wheels) set(*wheel);
    }
    glm::vec3 Velocity() { return BodyOf(car).GetVelocity(); }

    engine::GameObject& car;
    std::vector<engine::WheelCollider*> wheels;
};

TEST_F(WheelTest, SuspensionCarriesTheBodyAboveTheGround) {
    // Each spring carries a quarter of the weight: 1000 × 9.81 / 4 / 35000 of compression.
    const float expected = 0.3f + 0.35f - 1000.0f * 9.81f / 4.0f / 35000.0f;
    // A quarter of the weight is 2452.5 N, which presses a spring in by about 0.07, so the body
    // should rest near 0.65 - 0.07 = 0.58.
    EXPECT_NEAR(car.GetTransform().GetPosition().y, expected, 0.02f);
    float carried = 0.0f;
    ForEachWheel([&](engine::WheelCollider& wheel) {
        EXPECT_TRUE(wheel.IsGrounded());
        EXPECT_NEAR(wheel.GetGroundHit().force, 1000.0f * 9.81f / 4.0f, 1000.0f * 9.81f / 4.0f * 0.02f);
        EXPECT_EQ(wheel.GetGroundHit().collider->GetName(), "ground");
        carried += wheel.GetGroundHit().force;
    });
    EXPECT_NEAR(carried, 1000.0f * 9.81f, 1000.0f * 9.81f * 0.01f);
    EXPECT_LT(glm::length(Velocity()), 0.01f);
}

TEST_F(WheelTest, MotorTorqueDrivesAlongTheWheels) {
    ForEachWheel([](engine::WheelCollider& wheel) { wheel.motorTorque = 300.0f; });
    Steps(100);
    // 4 × 300 / 0.35 newtons on a tonne, for two seconds.
    EXPECT_NEAR(Velocity().z, 4.0f * 300.0f / 0.35f / 1000.0f * 2.0f, 0.5f);
    EXPECT_NEAR(car.GetTransform().GetPosition().x, 0.0f, 0.05f);
    EXPECT_GT(wheels[0]->GetRpm(), 0.0f);
}

TEST_F(WheelTest, GripStopsSidewaysSlideAndBrakesStopRolling) {
    BodyOf(car).SetVelocity({3, 0, 8});
    ForEachWheel([](engine::WheelCollider& wheel) { wheel.brakeTorque = 3000.0f; });
    // Without grip, a sideways speed of 3 would carry the car 9 units in these three seconds, far
    // past the limit of 1 below.
    Steps(150);
    EXPECT_LT(glm::length(Velocity()), 0.1f);
    EXPECT_LT(car.GetTransform().GetPosition().x, 1.0f);
}

TEST_F(WheelTest, SteeredFrontWheelsTurnTheCar) {
    ForEachWheel([](engine::WheelCollider& wheel) { wheel.motorTorque = 300.0f; });
    wheels[0]->steerAngle = wheels[1]->steerAngle = 20.0f;
    Steps(150);
    EXPECT_GT(car.GetTransform().GetPosition().x, 1.0f);  // a right turn, seen from above
    EXPECT_GT(car.GetTransform().GetEulerAngles().y, 10.0f);
    // Together the two bounds reject a left turn, whether 20 degrees of it reads as -20 or as 340.
    EXPECT_LT(car.GetTransform().GetEulerAngles().y, 180.0f);
}

TEST_F(PhysicsTest, WheelPushesDownOnTheBodyItStandsOn) {
    engine::GameObject& plank = Box("plank", {0, 0, 0}, {4, 0.2f, 4}, Motion::Dynamic);
    BodyOf(plank).SetUseGravity(false);
    BodyOf(plank).SetMass(100.0f);
    // The cart's underside is at 0.4 and the plank's top at 0.1, so the boxes never touch at the
    // start and only the wheel can push the plank.
    engine::GameObject& cart = Box("cart", {0, 0.5f, 0}, {1, 0.2f, 1}, Motion::Dynamic);
    BodyOf(cart).SetMass(700.0f);  // about what the spring carries at this compression
    engine::GameObject& wheel = Create("wheel", &cart.GetTransform());
    wheel.GetTransform().SetPosition({0, 0.5f, 0});
    wheel.AddComponent<engine::WheelCollider>().radius = 0.3f;
    // A single step, so that the plank's whole velocity comes from the one force reported in the
    // hit.
    Steps(1);
    const auto& hit = wheel.GetComponent<engine::WheelCollider>()->GetGroundHit();
    ASSERT_TRUE(wheel.GetComponent<engine::WheelCollider>()->IsGrounded());
    EXPECT_EQ(hit.collider->GetName(), "plank");
    // The suspension's push, over the plank's mass, for one step.
    EXPECT_NEAR(BodyOf(plank).GetVelocity().y, -hit.force / 100.0f * kStep, 1e-3f);
}

}  // namespace
}  // namespace physics_test
