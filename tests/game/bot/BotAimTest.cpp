#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/bot/BotAim.h"

namespace {

// The drag the bot asks for, played through the gun's own rule on the 540×960 screen (axes =
// pixels ÷ 0.5 × 0.1, crosshair step = axes × mouseMoveSpeed² × the physics step in canvas units,
// 0.5 screen pixels each), moves the crosshair by what it wanted.
TEST(BotAim, TheCrosshairDragMovesTheCrosshairByTheWantedStepAtAnyPhysicsStep) {
    for (const float step : {0.02f, 0.004f}) {
        const glm::vec2 wanted{100.0f, -40.0f};
        const glm::vec2 pixels = BotAim::CrosshairDrag(wanted, 10.0f, step);
        const glm::vec2 moved = pixels / 0.5f * 0.1f * 10.0f * step * 10.0f * 0.5f;
        EXPECT_NEAR(moved.x, wanted.x, 1e-3f) << step;
        EXPECT_NEAR(moved.y, wanted.y, 1e-3f) << step;
    }
}

// The bot's look angles are the engine's own: a view turned with LookAt reads them back.
TEST(BotAim, LookAnglesAreTheAnglesAViewLookingThereReadsBack) {
    engine::Scene scene;
    engine::Transform& view = scene.CreateObject("View").GetTransform();
    const glm::vec3 eye{1.0f, 5.0f, -2.0f};
    view.SetPosition(eye);
    for (const glm::vec3 target : {glm::vec3(1, 5, 40), glm::vec3(30, 0, 10), glm::vec3(-20, 8, -30), glm::vec3(-3, 2, 50)}) {
        view.LookAt(target);
        const glm::vec3 read = view.GetEulerAngles();
        const glm::vec2 angles = BotAim::LookAngles(eye, target);
        EXPECT_NEAR(BotAim::AngleBetween(read.x, angles.x), 0.0f, 0.01f) << "pitch towards " << target.x << "," << target.z;
        EXPECT_NEAR(BotAim::AngleBetween(read.y, angles.y), 0.0f, 0.01f) << "yaw towards " << target.x << "," << target.z;
    }
}

struct ScopeCase {
    const char* name;
    glm::vec2 current, wanted;  // pitch, yaw
    glm::vec2 pixels;
};

class ScopeDrag : public ::testing::TestWithParam<ScopeCase> {};

// The scope turns by 0.1 × mouseMoveSpeed² × the step degrees per unit of the reference canvas:
// 0.256° per pixel of the 540×960 screen at 8 and 0.02.
TEST_P(ScopeDrag, TurnsTheShortWayRoundRightForYawAndUpForALowerPitch) {
    const ScopeCase& c = GetParam();
    const glm::vec2 pixels = BotAim::ScopeDrag(c.current, c.wanted, 8.0f, 0.02f);
    EXPECT_NEAR(pixels.x, c.pixels.x, 0.01f);
    EXPECT_NEAR(pixels.y, c.pixels.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, ScopeDrag,
                         ::testing::Values(ScopeCase{"RightAcrossNorth", {10, 350}, {10, 2}, {12 / 0.256f, 0}},
                                           ScopeCase{"LeftAcrossNorth", {10, 5}, {10, 355}, {-10 / 0.256f, 0}},
                                           ScopeCase{"UpFromLevel", {3, 90}, {358, 90}, {0, 5 / 0.256f}},
                                           ScopeCase{"Down", {2, 90}, {5.2f, 90}, {0, -3.2f / 0.256f}}),
                         [](const auto& test) { return test.param.name; });

struct FlightCase {
    const char* name;
    glm::vec3 aimPoint;
    bool passes;
    glm::vec3 target, velocity;
    bool meets;
};

class BulletFlight : public ::testing::TestWithParam<FlightCase> {};

// A bullet from the origin reaches its aim point in 0.1 s, and flies on only through triggers.
TEST_P(BulletFlight, MeetsATargetOnlyWhereItsWayCrossesTheTargets) {
    const FlightCase& c = GetParam();
    EXPECT_EQ(BotAim::BulletMeets({0, 0, 0}, c.aimPoint, c.passes, 0.1f, c.target, c.velocity, 0.2f), c.meets);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BulletFlight,
    ::testing::Values(FlightCase{"StillTargetAimedAt", {0, 0, 20}, true, {0, 0, 20}, {0, 0, 0}, true},
                      FlightCase{"CrossingTargetAimedAtWhereItIs", {0, 0, 20}, true, {0, 0, 20}, {8, 0, 0}, false},
                      FlightCase{"CrossingTargetLedByItsWayInAFlight", {0.8f, 0, 20}, true, {0, 0, 20}, {8, 0, 0}, true},
                      FlightCase{"TargetBehindASolidAimPoint", {0, 0, 10}, false, {0, 0, 20}, {0, 0, 0}, false},
                      FlightCase{"TargetBehindATriggerAimPoint", {0, 0, 10}, true, {0, 0, 20}, {0, 0, 0}, true},
                      FlightCase{"TargetBesideTheWay", {0, 0, 20}, true, {0.5f, 0, 10}, {0, 0, 0}, false}),
    [](const auto& test) { return test.param.name; });

// Bullets left, magazine, a target in sight: whether to empty the magazine into the ground now.
TEST(BotAim, SpendsABegunMagazineOnlyWithNothingToShoot) {
    EXPECT_TRUE(BotAim::ShouldSpendMagazine(3, 10, false));
    EXPECT_TRUE(BotAim::ShouldSpendMagazine(9, 10, false));
    EXPECT_FALSE(BotAim::ShouldSpendMagazine(10, 10, false)) << "a full magazine";
    EXPECT_FALSE(BotAim::ShouldSpendMagazine(0, 10, false)) << "reloading already";
    EXPECT_FALSE(BotAim::ShouldSpendMagazine(3, 10, true)) << "a target to spend them on";
}

}  // namespace
