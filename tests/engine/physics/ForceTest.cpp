/*
 * Checks how a push on a rigidbody becomes velocity and spin: by force mode, over several steps,
 * against frozen axes, away from the centre and out of an explosion. The two parameterised suites
 * take one table row each, make a ball through the fixture, push it and compare its velocity with
 * the row. Impulses and velocity changes show in the body at once, so some tests read them without
 * stepping. Forces and accelerations are integrated over a step and can only be read after one.
 */
#include <cmath>
#include <ostream>

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedVelocity;  // after one step, for a push of 10 on a body of mass 2
};

void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceModeTest : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepChangesVelocityAsTheModeSays) {
    engine::GameObject& ball = Ball("ball", {0, 10, 0}, 0.5f);
    engine::Rigidbody& body = BodyOf(ball);
    body.SetMass(2.0f);
    // Gravity would add downward speed during the step and spoil the check that y stays 0.
    body.SetUseGravity(false);
    body.AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(body.GetVelocity().x, GetParam().expectedVelocity, 1e-4f);
    EXPECT_NEAR(body.GetVelocity().y, 0.0f, 1e-6f);
}

// With a push of 10, mass 2 and a 0.02 s step: Force gives 10 / 2 · 0.02 = 0.1, Acceleration
// ignores mass and gives 0.2, Impulse ignores time and gives 5, VelocityChange ignores both and
// gives 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * kStep},
                                         ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * kStep},
                                         ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                         ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         CaseName<ForceCase>);

TEST_F(PhysicsTest, ContinuousForceActsOnlyOverTheNextStep) {
    engine::Rigidbody& body = BodyOf(Ball("ball", {0, 10, 0}, 0.5f));
    body.SetUseGravity(false);
    body.AddForce({0, 0, 50});
    // One step of the force gives 50 · 0.02 = 1 at the default mass. If it stayed on for all three
    // steps, the speed would be 3.
    Steps(3);
    EXPECT_NEAR(body.GetVelocity().z, 50.0f * kStep, 1e-4f);
}

TEST_F(PhysicsTest, FrozenAxesIgnoreForces) {
    engine::Rigidbody& body = BodyOf(Ball("ball", {0, 10, 0}, 0.5f));
    // Gravity stays on here, so the frozen Y axis has to withstand it as well as the upward part
    // of the push.
    body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation);
    body.AddForce({1, 1, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_NEAR(body.GetVelocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body.GetPosition().y, 10.0f, 1e-5f);
}

TEST_F(PhysicsTest, ForceAtAPointOffTheCentreAlsoSpins) {
    engine::Rigidbody& body = BodyOf(Ball("ball", {0, 10, 0}, 0.5f));
    body.SetUseGravity(false);
    // The point is 0.5 above the centre, so the angular impulse is (0, 0.5, 0) × (0, 0, 1) = (0.5,
    // 0, 0). The resulting 5 rad/s is read back in degrees, about 286.5 per second.
    body.AddForceAtPosition({0, 0, 1}, {0, 10.5f, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.GetVelocity().z, 1.0f, 1e-5f);
    // The angular impulse (0.5, 0, 0) over a solid ball's inertia of 2/5 · m · r² = 0.1.
    EXPECT_NEAR(body.GetAngularVelocity().x, glm::degrees(5.0f), 1e-2f);
    EXPECT_NEAR(body.GetAngularVelocity().y, 0.0f, 1e-5f);
}

struct ExplosionCase {
    const char* name;
    glm::vec3 bodyPosition;  // the blast is at the origin, power 100, radius 10
    float upwardsModifier;
    glm::vec3 expectedVelocity;  // VelocityChange, so mass plays no part
};

void PrintTo(const ExplosionCase& c, std::ostream* os) { *os << c.name; }

class ExplosionForceTest : public PhysicsTest, public testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionForceTest, FallsOffLinearlyAndLiftsByTheModifier) {
    const ExplosionCase& c = GetParam();
    engine::Rigidbody& body = BodyOf(Ball("ball", c.bodyPosition, 0.1f));
    body.SetUseGravity(false);
    // A mass other than 1 shows up any division by mass: at quarter radius the speed would be 25
    // instead of 75.
    body.SetMass(3.0f);
    body.AddExplosionForce(100.0f, {0, 0, 0}, 10.0f, c.upwardsModifier, ForceMode::VelocityChange);
    const glm::vec3 velocity = body.GetVelocity();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(velocity[axis], c.expectedVelocity[axis], 1e-3f) << "axis " << axis;
}

// Strength is 100 · (1 - distance / 10), measured to the body's centre, so 2.5 away gives 75 and
// 10 away gives 0. The modifier only turns the push, as if the blast sat 2 lower: at 7.5 the
// strength stays 25, and the direction (7.5, 2) / 7.76 makes it about (24.2, 6.4).
INSTANTIATE_TEST_SUITE_P(
    Blasts, ExplosionForceTest,
    testing::Values(ExplosionCase{"AtQuarterRadius", {2.5f, 0, 0}, 0.0f, {75, 0, 0}},
                    ExplosionCase{"AtHalfRadius", {0, 0, -5}, 0.0f, {0, 0, -50}},
                    ExplosionCase{"AtTheRadius", {10, 0, 0}, 0.0f, {0, 0, 0}},
                    ExplosionCase{"BeyondTheRadius", {0, 12, 0}, 0.0f, {0, 0, 0}},
                    ExplosionCase{"ModifierLeavesTheFallOffToTheTrueCentre", {7.5f, 0, 0}, 2.0f,
                                  {25.0f * 7.5f / std::sqrt(7.5f * 7.5f + 4.0f), 25.0f * 2.0f / std::sqrt(7.5f * 7.5f + 4.0f), 0}},
                    ExplosionCase{"ModifierLiftsNearTheCentre", {2.5f, 0, 0}, 2.0f,
                                  {75.0f * 2.5f / std::sqrt(2.5f * 2.5f + 4.0f), 75.0f * 2.0f / std::sqrt(2.5f * 2.5f + 4.0f), 0}}),
    CaseName<ExplosionCase>);

}  // namespace
}  // namespace physics_test
