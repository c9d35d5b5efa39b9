#include <ostream>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

struct BulletCase {
    const char* name;
    float startX;  // where the bullet starts sets where, within a 10-unit step, it meets the trigger
};

void PrintTo(const BulletCase& c, std::ostream* os) { *os << c.name; }

class FastBulletTest : public PhysicsTest, public testing::WithParamInterface<BulletCase> {};

// A 0.1-unit bullet at 500 units/s covers 10 units a step: it must still enter a 0.3-unit trigger
// on its way and stop at the wall behind it, wherever within a step the trigger falls.
TEST_P(FastBulletTest, EntersTheThinTriggerAndStopsAtTheWall) {
    Box("trigger", {20, 0, 0}, {0.3f, 2, 2}, Motion::Static, true).AddComponent<Listener>();
    Box("wall", {30, 0, 0}, {1, 4, 4});
    engine::GameObject& bullet = Box("bullet", {GetParam().startX, 0, 0}, {0.1f, 0.1f, 0.1f}, Motion::Dynamic);
    bullet.AddComponent<Listener>();
    engine::Rigidbody& body = BodyOf(bullet);
    body.SetUseGravity(false);
    body.SetVelocity({500, 0, 0});
    Steps(20);
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"trigger:trigger:bullet", "bullet:trigger:trigger"}));
    EXPECT_LT(bullet.GetTransform().GetPosition().x, 29.5f);
    EXPECT_GT(bullet.GetTransform().GetPosition().x, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Phases, FastBulletTest,
                         testing::Values(BulletCase{"LandsInside", 0.0f}, BulletCase{"PassesAQuarterIn", 2.5f},
                                         BulletCase{"PassesHalfway", 5.0f}, BulletCase{"PassesNearTheStepEnd", 7.9f},
                                         BulletCase{"LandsOnTheNearFace", 9.86f}),
                         CaseName<BulletCase>);

TEST_F(PhysicsTest, FastBulletReportsHittingTheWall) {
    Box("wall", {30, 0, 0}, {1, 4, 4}).AddComponent<Listener>();
    engine::GameObject& bullet = Box("bullet", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, Motion::Dynamic);
    BodyOf(bullet).SetUseGravity(false);
    BodyOf(bullet).SetVelocity({500, 0, 0});
    Steps(20);
    EXPECT_THAT(Heard(), testing::ElementsAre("wall:collision:bullet"));
}

}  // namespace
}  // namespace physics_test
