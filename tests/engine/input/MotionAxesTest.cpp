#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"

namespace {

// Adds up what a rule applied every physics step, and one applied every frame, would read.
class AxisReader : public engine::Behaviour {
public:
    float perStep = 0.0f;    // in FixedUpdate
    float afterStep = 0.0f;  // in a routine waiting for the end of each step
    float perFrame = 0.0f;   // in Update
    float whileHeld = 0.0f;  // in FixedUpdate, while the pointer reads as held there

    void Start() override { StartRoutine(AfterEachStep()); }
    void FixedUpdate() override {
        perStep += engine::Input::GetAxis("Mouse X");
        if (engine::Input::PointerHeld()) whileHeld += engine::Input::GetAxis("Mouse X");
    }
    void Update() override { perFrame += engine::Input::GetAxis("Mouse X"); }

private:
    engine::Routine AfterEachStep() {
        for (;;) {
            co_await engine::WaitFixedStep();
            afterStep += engine::Input::GetAxis("Mouse X");
        }
    }
};

class MotionAxesTest : public testing_support::EngineTest {
protected:
    MotionAxesTest() : previous{engine::Screen::width, engine::Screen::height} {
        pointer = engine.AddSystem<engine::InputSystem>().BackendAs<engine::ScriptedInput>();
        reader = &Create("Reader").AddComponent<AxisReader>();
    }
    ~MotionAxesTest() override {
        engine::Screen::width = previous[0];
        engine::Screen::height = previous[1];
    }

    engine::ScriptedInput* pointer;
    AxisReader* reader;
    int previous[2];
};

struct ScreenCase {
    int width, height;
    float pixels;  // a drag across the same share of the screen
};

class MotionAxesOnScreens : public MotionAxesTest, public ::testing::WithParamInterface<ScreenCase> {};

// A tenth of the screen's width is 108 units of the 1080-wide reference canvas, on any screen of
// its shape; a landscape window counts by its height, as the game's canvases scale.
TEST_P(MotionAxesOnScreens, CountInUnitsOfTheReferenceCanvas) {
    const ScreenCase& c = GetParam();
    engine::Screen::width = c.width;
    engine::Screen::height = c.height;
    pointer->AddMotion({c.pixels, -c.pixels});
    engine.Step();
    EXPECT_NEAR(engine::Input::GetAxis("Mouse X"), 10.8f, 1e-4f);
    EXPECT_NEAR(engine::Input::GetAxis("Mouse Y"), -10.8f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, MotionAxesOnScreens,
                         ::testing::Values(ScreenCase{540, 960, 54}, ScreenCase{1080, 1920, 108}, ScreenCase{1215, 2160, 121.5f},
                                           ScreenCase{1920, 1080, 60.75f}));

class MotionAxesAtFrameRates : public MotionAxesTest, public ::testing::WithParamInterface<double> {};

// The same drag, spread over a second of frames, reaches a rule that runs every physics step once
// and whole, at a frame rate with several steps a frame as at one with frames that have none;
// a rule that runs every frame reads each frame's motion as before.
TEST_P(MotionAxesAtFrameRates, InAPhysicsStepGiveTheMotionNoEarlierStepHad) {
    const double fps = GetParam();
    const int frames = static_cast<int>(std::lround(fps));
    reader->perStep = reader->perFrame = reader->afterStep = 0.0f;
    pointer->AddMotion({100, 0}, frames);
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / fps);
    engine.Frame(0.1);  // the steps owed for the last frames' motion
    EXPECT_NEAR(reader->perStep, 20.0f, 1e-3f) << "FixedUpdate";
    EXPECT_NEAR(reader->afterStep, 20.0f, 1e-3f) << "a routine waiting for the end of the step";
    EXPECT_NEAR(reader->perFrame, 20.0f, 1e-3f) << "Update";
}

INSTANTIATE_TEST_SUITE_P(Table, MotionAxesAtFrameRates, ::testing::Values(7.0, 30.0, 60.0, 144.0));

// A frame without a physics step keeps its motion for the next step; steps that nobody reads
// still use theirs up, so that an old drag never comes back.
TEST_F(MotionAxesTest, AFrameWithoutAStepHandsItsMotionOnAndEveryStepUsesItsOwnUp) {
    pointer->AddMotion({10, 0});
    engine.Frame(0.01);
    EXPECT_EQ(engine::Time::fixedStepCount, 0);
    EXPECT_EQ(reader->perStep, 0.0f);
    pointer->AddMotion({5, 0});
    engine.Frame(0.01);
    EXPECT_NEAR(reader->perStep, 3.0f, 1e-4f) << "both frames' motion, in the one step";

    reader->GetGameObject().SetActive(false);
    pointer->AddMotion({50, 0});
    engine.Frame(0.02);
    reader->GetGameObject().SetActive(true);
    reader->perStep = 0.0f;
    engine.Frame(0.02);
    EXPECT_EQ(reader->perStep, 0.0f);
}

// Let go in a frame that has a step, after frames that had none: the step still sees the pointer
// held, as it was in the frames whose motion it has, and the next steps see it up.
TEST_F(MotionAxesTest, AStepSeesThePointerHeldInTheFramesWhoseMotionItHas) {
    pointer->SetPointer(true, {100, 100});
    engine.Frame(0.02);
    pointer->AddMotion({10, 0});
    engine.Frame(0.01);
    pointer->SetPointer(false, {110, 100});
    engine.Frame(0.01);
    EXPECT_NEAR(reader->whileHeld, 2.0f, 1e-4f);
    EXPECT_FALSE(engine::Input::PointerHeld());
    reader->whileHeld = 0.0f;
    pointer->AddMotion({10, 0});
    engine.Frame(0.02);
    EXPECT_EQ(reader->whileHeld, 0.0f);
}

}  // namespace
