/*
 * Drives Input through a scripted backend and reads back what a game would see. The tests queue
 * pointer, motion or key steps on the script, and engine.Step() turns them into the state of the
 * next frame. Press, release and key edges last one frame, so the order of queue, step and read
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"

using engine::Input;

namespace {

class ScriptedInputTest : public testing_support::EngineTest {
protected:
    // Initialised after the EngineTest base, so the engine exists by the time the input system is
    // added to it.
    engine::ScriptedInput& script = *engine.AddSystem<engine::InputSystem>().BackendAs<engine::ScriptedInput>();
};

TEST_F(ScriptedInputTest, PressAndReleaseLastOneFrameEach) {
    script.SetPointer(true, {100, 200});
    engine.Step();
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 200));

    engine.Step();
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerPressed());

    script.SetPointer(false, {100, 200});
    engine.Step();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_TRUE(Input::PointerReleased());
    engine.Step();
    EXPECT_FALSE(Input::PointerReleased());
}

// Both edges land in the same frame and the pointer is not seen held, where the SDL backend keeps
// such a tap held for one sample.
TEST_F(ScriptedInputTest, ATapInsideOneFrameIsBothPressedAndReleased) {
    script.SetPointer(true, {5, 5});
    script.SetPointer(false, {5, 5});
    engine.Step();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerReleased());
}

TEST_F(ScriptedInputTest, MotionIsSpreadOverFramesAndScaledIntoTheAxes) {
    script.SetPointer(true, {500, 500});
    // The two moves overlap: the first frame gets 30 / 3 + 10 = 20 pixels across, which is 40
    // canvas units and an axis of 4.
    script.AddMotion({30, -60}, 3);
    script.AddMotion({10, 0}, 1);
    std::vector<glm::vec2> axes;
    for (int frame = 0; frame < 4; ++frame) {
        engine.Step();
        axes.push_back({Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")});
    }
    // A pixel of the 540×960 screen is 2 units of the reference canvas.
    EXPECT_FLOAT_EQ(axes[0].x, 4.0f);
    EXPECT_FLOAT_EQ(axes[0].y, -4.0f);
    EXPECT_FLOAT_EQ(axes[1].x, 2.0f);
    EXPECT_FLOAT_EQ(axes[2].y, -4.0f);
    EXPECT_EQ(axes[3], glm::vec2(0.0f));
    // The whole motion adds to the pressed point: 500 + 30 + 10 and 500 - 60.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(540, 440));
}

TEST_F(ScriptedInputTest, AJumpMovesThePointerWithoutMotion) {
    script.SetPointer(false, {0, 0});
    engine.Step();
    script.SetPointer(false, {300, 300});
    engine.Step();
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(300, 300));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(ScriptedInputTest, KeysCountForTheFrameAfterThePress) {
    script.PressKey("F3");
    engine.Step();
    EXPECT_TRUE(Input::KeyPressed("F3"));
    EXPECT_FALSE(Input::KeyPressed("F4"));
    engine.Step();
    EXPECT_FALSE(Input::KeyPressed("F3"));
}

TEST_F(ScriptedInputTest, AnUnknownAxisIsReportedOnceAndReadsZero) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("'Horizontal'"), std::string::npos);
}

// Uses no fixture, so this test adds no input system and the static reads must do without one.
TEST(InputWithoutSystemTest, ReadsAsIdle) {
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
}

}  // namespace
