/*
 * Checks how scripted pointer and key input reaches the two views of InputSystem, the game's and
 * the UI's. Input queued on the backend becomes visible once engine.Step has run, so each check
 * follows a step.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace {

class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        auto owned = std::make_unique<engine::ScriptedInput>();
        // The raw pointer is taken before ownership moves into the system, and stays usable as
        // long as the engine keeps that system.
        pointer = owned.get();
        input = &engine.AddSystem<engine::InputSystem>(std::move(owned));
    }

    engine::Engine engine;
    engine::ScriptedInput* pointer;
    engine::InputSystem* input;
};

// A menu over the game: the game sees a held pointer let go once, then nothing of it, while the
// UI sees everything and keys reach both; given back, the game sees the pointer again.
TEST_F(InputSystemTest, APointerHeldForTheUiIsUpAndStillForTheGame) {
    pointer->SetPointer(true, {10, 20});
    engine.Step();
    ASSERT_TRUE(engine::Input::PointerHeld());

    input->HoldPointerForUi(true);
    pointer->AddMotion({30, 0});
    pointer->PressKey("Escape");
    engine.Step();
    EXPECT_FALSE(engine::Input::PointerHeld());
    EXPECT_TRUE(engine::Input::PointerReleased());
    EXPECT_EQ(engine::Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_TRUE(engine::Input::KeyPressed("Escape"));
    EXPECT_TRUE(engine::Input::UiFrame().held);
    EXPECT_EQ(engine::Input::UiFrame().motion, glm::vec2(30, 0));

    // Letting go and pressing again within one frame must reach the UI as both events, while the
    // game, already told of a release, hears neither.
    pointer->SetPointer(false, {40, 20});
    pointer->SetPointer(true, {40, 20});
    engine.Step();
    EXPECT_FALSE(engine::Input::PointerReleased()) << "let go only once";
    EXPECT_FALSE(engine::Input::PointerPressed());
    EXPECT_TRUE(engine::Input::UiFrame().released && engine::Input::UiFrame().pressed);

    input->HoldPointerForUi(false);
    pointer->AddMotion({0, 10});
    engine.Step();
    EXPECT_TRUE(engine::Input::PointerHeld());
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), 2.0f);  // 20 reference units
}

TEST_F(InputSystemTest, TheAxisSensitivityScalesTheMotionAxes) {
    input->axisSensitivity = 2.5f;
    pointer->AddMotion({10, -20});
    engine.Step();
    // Ten pixels read as 2 at the default sensitivity, as in the test above, so 2.5 times that is
    // 5.
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), -10.0f);
    EXPECT_EQ(engine::Input::Frame().motion, glm::vec2(10, -20)) << "the pixels themselves are not scaled";
}

}  // namespace
