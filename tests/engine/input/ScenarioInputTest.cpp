/*
 * Checks that the pointer a scenario gets from the engine drives the shared Input state, and that
 * asking for it twice gives the same one.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScenarioInput.h"
#include "engine/sim/ScriptedPointer.h"
#include "tests/support/EngineFixture.h"

namespace {

using ScenarioInputTest = testing_support::EngineTest;

TEST_F(ScenarioInputTest, PointerStepsDriveTheInput) {
    engine::ScriptedPointer* pointer = engine::ScenarioPointer(engine);
    ASSERT_TRUE(pointer);
    EXPECT_EQ(engine::ScenarioPointer(engine), pointer);  // one input system

    pointer->SetPointer(true, {10, 20});
    pointer->AddMotion({50, 0});
    engine.Step();
    EXPECT_TRUE(engine::Input::PointerPressed());
    EXPECT_EQ(engine::Input::PointerPosition(), glm::vec2(60, 20));
    // 50 pixels are 100 canvas units, and the axis reads a tenth of that.
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 10.0f);  // 100 units of the reference canvas
}

}  // namespace
