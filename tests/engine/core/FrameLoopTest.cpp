/*
 * Checks the engine's clocks and how many physics steps a frame runs, by counting FixedUpdate
 * calls on a single component. A test sets the static Time values, moves the engine on with
 * RunFor(), Step() or Frame(), and compares the counter or the clocks. The rule behind the numbers
 * is that real time, capped per frame and multiplied by the time scale, becomes game time, and
 * physics uses that up in steps of fixedDeltaTime.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Time;

class StepCounter : public engine::Behaviour {
public:
    int steps = 0;
    // Checked inside the hook because these values hold only during a step: code that reads
    // deltaTime here must get the step's length, not the frame's.
    void FixedUpdate() override {
        ++steps;
        EXPECT_TRUE(Time::inFixedStep);
        EXPECT_FLOAT_EQ(Time::deltaTime, Time::fixedDeltaTime);
    }
};

class FrameLoopTest : public testing_support::EngineTest {
protected:
    // The engine belongs to the base class and is built first, so it can already create objects
    // when this member is initialised.
    StepCounter& counter = Create("counter").AddComponent<StepCounter>();
};

struct StepCase {
    float timeScale;
    float fixedDeltaTime;
    double realSeconds;
    int expectedSteps;
    // GoogleTest finds this by its name and prints a failing case with it instead of as raw bytes.
    friend void PrintTo(const StepCase& c, std::ostream* out) {
        *out << "scale " << c.timeScale << ", step " << c.fixedDeltaTime << ", " << c.realSeconds << " s";
    }
};

class PhysicsStepCount : public FrameLoopTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepCount, FollowsGameTime) {
    const StepCase c = GetParam();
    Time::timeScale = c.timeScale;
    Time::fixedDeltaTime = c.fixedDeltaTime;
    // The steps due are real seconds times scale divided by step length: 2.0 * 0.25 / 0.02 = 25.
    engine.RunFor(c.realSeconds);
    EXPECT_EQ(counter.steps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsStepCount,
                         ::testing::Values(StepCase{1.0f, 0.02f, 1.0, 50},      // the default
                                           StepCase{0.25f, 0.005f, 1.0, 50},    // slow motion with a matching step
                                           StepCase{0.25f, 0.02f, 2.0, 25},     // slow motion, default step
                                           StepCase{0.0f, 0.02f, 1.0, 0},       // paused
                                           StepCase{2.0f, 0.01f, 0.5, 100}));  // fast forward

TEST_F(FrameLoopTest, AStepLengthChangeAppliesFromTheNextStep) {
    engine.RunFor(0.5);
    EXPECT_EQ(counter.steps, 25);
    // The 25 steps already taken stay as they are; the next half second holds 0.5 / 0.01 = 50
    // more, 75 in all.
    Time::fixedDeltaTime = 0.01f;
    engine.RunFor(0.5);
    EXPECT_EQ(counter.steps, 75);
}

TEST_F(FrameLoopTest, DeltaTimeIsCappedAtAThirdOfASecond) {
    // A single frame of 2 s moves game time by a third of a second, which holds 16 whole steps of
    // 0.02 s, the rest being less than a step. Only the real-time clock shows the full 2 s.
    engine.Frame(2.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup, 2.0);
    EXPECT_NEAR(Time::time, 1.0 / 3.0, 1e-6);
    EXPECT_EQ(counter.steps, 16);
}

TEST_F(FrameLoopTest, AHugeTimeScaleOwesAtMostAThirdOfASecondOfStepsAFrame) {
    Time::timeScale = 1e6f;
    engine.Step(60);
    EXPECT_GT(counter.steps, 0);
    // A third of a second is 16.7 steps, so 18 a frame leaves room for a remainder carried over
    // from the frame before.
    EXPECT_LE(counter.steps, 60 * 18);
    Time::timeScale = 1.0f;
    const int before = counter.steps;
    engine.Step(60);
    EXPECT_EQ(counter.steps - before, 50);  // nothing owed is carried into normal speed
}

// The table mixes frames longer than the cap with short ones that a high scale pushes past it:
// 1/60 s at scale 50 would be 0.83 s of game time. The last case stays below the cap as a plain
// reference.
struct ClockCase {
    double frameLength;
    float timeScale;
    friend void PrintTo(const ClockCase& c, std::ostream* out) {
        *out << 1 / c.frameLength << " fps, scale " << c.timeScale;
    }
};

class ClocksTogether : public FrameLoopTest, public ::testing::WithParamInterface<ClockCase> {};

// The longest frame caps the game time a frame advances, so that physics, which catches up at most
// that much, keeps within a step of the game clock however slow the frames and fast the time.
TEST_P(ClocksTogether, GameTimeAndPhysicsTimeStayWithinAStep) {
    Time::timeScale = GetParam().timeScale;
    // Compared after every frame and not just at the end, so a drift that later evens out is
    // caught too.
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame(GetParam().frameLength);
        ASSERT_LE(Time::deltaTime, Time::maximumDeltaTime + 1e-6f);
        ASSERT_NEAR(Time::time, Time::fixedTime, Time::fixedDeltaTime) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ClocksTogether,
                         ::testing::Values(ClockCase{0.5, 2.0f}, ClockCase{0.5, 1.0f}, ClockCase{0.5, 0.5f},
                                           ClockCase{1.0 / 60, 50.0f}, ClockCase{0.1, 4.0f}, ClockCase{1.0 / 60, 1.0f}));

TEST_F(FrameLoopTest, ClocksAdvanceEachFrame) {
    Time::timeScale = 0.5f;
    // Thirty frames of 1/60 s are half a second of real time and, at half speed, a quarter of a
    // second of game time.
    engine.Step(30);
    EXPECT_EQ(Time::frameCount, 30);
    EXPECT_NEAR(Time::time, 0.25, 1e-12);
    EXPECT_NEAR(Time::unscaledTime, 0.5, 1e-12);
    EXPECT_NEAR(Time::realtimeSinceStartup, 0.5, 1e-12);
}

}  // namespace
