#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"
#include "game/player/Crosshair.h"
#include "tests/game/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace {

// A camera at (0, 2, -10) looking down +Z, a crosshair 10 units in front of it in the middle of
// the view, and its marker on a canvas at half the reference size (the 540 × 960 screen).
class CrosshairTest : public testing_support::EngineTest {
protected:
    CrosshairTest() {
        RegisterGameTypes();
        GameStatics::ResetLaunch();
        pointer = engine.AddSystem<engine::InputSystem>().BackendAs<engine::ScriptedInput>();
        auto& view = Create("Main Camera");
        view.tag = "MainCamera";
        view.GetTransform().SetPosition({0, 2, -10});
        camera = &view.AddComponent<engine::Camera>();
        auto& hud = Create("HUD");
        hud.AddComponent<engine::Canvas>().matchWidthOrHeight = 0.5f;
        marker = &Create("Marker", &hud.GetTransform()).GetTransform();
        auto& target = Create("Target");
        target.GetTransform().SetPosition({0, 2, 0});
        crosshair = &target.AddComponent<Crosshair>();
        crosshair->cross = marker;
    }

    glm::vec3 Position() const { return crosshair->GetTransform().GetPosition(); }
    glm::vec3 Viewport() const { return camera->WorldToViewportPoint(Position()); }
    // Frames until at least one physics step has run.
    void OneStep() {
        // A frame of 1/60 s is shorter than a physics step of 0.02 s, so some frames run no step
        // and a single Step() might change nothing.
        const long long steps = engine::Time::fixedStepCount;
        while (engine::Time::fixedStepCount == steps) engine.Step();
    }

    engine::ScriptedInput* pointer;
    engine::Camera* camera;
    engine::Transform* marker;
    Crosshair* crosshair;
};

TEST_F(CrosshairTest, WithoutAPressOnlyTheClampActs) {
    pointer->AddMotion({80, 60}, 10);
    engine.RunFor(0.2);
    EXPECT_LT(glm::distance(Position(), glm::vec3(0, 2, 0)), 1e-4f);

    // Only the height is out of range here, so the clamp has to leave x and the depth as they
    // were.
    crosshair->GetTransform().SetPosition({1, 2 + 10 * 0.58f, 0});  // above the top of the view
    const float depth = Viewport().z;
    ASSERT_GT(Viewport().y, 0.95f);
    OneStep();
    EXPECT_NEAR(Viewport().y, 0.95f, 1e-4f);
    EXPECT_NEAR(Viewport().z, depth, 1e-3f) << "the depth is kept";
    EXPECT_NEAR(Position().x, 1.0f, 1e-3f);
}

// Right and up in one frame: the horizontal step is inverted, the vertical one 0.8 of its size.
TEST_F(CrosshairTest, ADragRightMovesItTowardsMinusXAndUpByFourFifths) {
    // The press gets a frame of its own, so `before` is read with the button already down and the
    // difference comes from the motion alone.
    pointer->SetPointer(true, {270, 300});
    engine.Step();
    EXPECT_TRUE(Crosshair::_isMousePressed);
    const glm::vec3 before = Position();
    pointer->AddMotion({10, 10});
    OneStep();
    const glm::vec3 moved = Position() - before;
    EXPECT_LT(moved.x, 0.0f);
    EXPECT_GT(moved.y, 0.0f);
    EXPECT_NEAR(moved.y, -0.8f * moved.x, 1e-4f);
    EXPECT_FLOAT_EQ(moved.z, 0.0f);
    pointer->SetPointer(false, {270, 300});
    engine.Step();
    EXPECT_FALSE(Crosshair::_isMousePressed);
}

struct QuickTap {
    const char* name;
    bool heldBefore;  // the pointer was down already, and goes up and down again within the frame
    friend void PrintTo(const QuickTap& tap, std::ostream* out) { *out << tap.name; }
};

class CrosshairQuickTapTest : public CrosshairTest, public ::testing::WithParamInterface<QuickTap> {};

// A press and a release seen in the same frame, in either order, leave the pointer up: the drag
// that follows moves nothing.
TEST_P(CrosshairQuickTapTest, APressAndAReleaseInOneFrameLeaveThePointerUp) {
    if (GetParam().heldBefore) {
        pointer->SetPointer(true, {270, 300});
        engine.Step();
        ASSERT_TRUE(Crosshair::_isMousePressed);
        pointer->SetPointer(false, {270, 300});
        pointer->SetPointer(true, {270, 300});
    } else {
        pointer->SetPointer(true, {270, 300});
        pointer->SetPointer(false, {270, 300});
    }
    engine.Step();
    EXPECT_FALSE(Crosshair::_isMousePressed);
    const glm::vec3 before = Position();
    pointer->AddMotion({40, 40}, 5);
    engine.RunFor(0.1);
    EXPECT_EQ(Position(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, CrosshairQuickTapTest,
                         ::testing::Values(QuickTap{"a tap from up", false}, QuickTap{"a lift and a press while held", true}),
                         testing_support::CaseName());

TEST_F(CrosshairTest, ADragOutOfTheViewIsPulledBackAtTheNextStep) {
    pointer->SetPointer(true, {270, 300});
    engine.Step();
    pointer->AddMotion({0, 4000});
    // The first step may carry the crosshair far out of the view; the second is the one that has
    // to bring it back between 0.05 and 0.95.
    OneStep();
    OneStep();
    EXPECT_LE(Viewport().y, 0.95f + 1e-4f);
    EXPECT_GE(Viewport().y, 0.05f - 1e-4f);
}

TEST_F(CrosshairTest, TheMarkerSitsOnItsScreenPointInCanvasUnits) {
    crosshair->GetTransform().SetPosition({1.5f, 3, 4});
    engine.Step();
    // The expected place is worked out from the point set above, so that point has to lie inside
    // the clamped range. The canvas is at half its reference size, so screen pixels count double:
    // (270, 480) becomes (540, 960). The depth is passed on unscaled.
    const glm::vec3 screen = camera->WorldToScreenPoint({1.5f, 3, 4});
    const glm::vec3 local = marker->GetLocalPosition();
    EXPECT_NEAR(local.x, screen.x * 2.0f, 1e-2f);
    EXPECT_NEAR(local.y, screen.y * 2.0f, 1e-2f);
    EXPECT_NEAR(local.z, screen.z, 1e-4f);
}

}  // namespace
