/*
 * Checks when routines resume, by frame number. Runner holds coroutines that each write a note
 * after their waits, and a test starts some, advances the engine and compares the notes.
 * StartRoutine runs a routine at once up to its first wait; the engine's frames resume it from
 * there. Frames last 1/60 s, so a wait in seconds can be turned into the frame expected in a note.
 * Other tests cover what ends a routine early and the delayed calls made with Invoke.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Routine;

// Runs scripted routines and notes the frame at which each of their steps runs.
class Runner : public engine::Behaviour {
public:
    std::vector<std::string> notes;
    // A note such as "end@2" means that the step ran while the frame count was 2.
    void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(engine::Time::frameCount)); }

    Routine WaitsGameSeconds(double seconds) {
        Note("begin");
        co_await engine::WaitSeconds(seconds);
        Note("end");
    }
    Routine WaitsRealSeconds(double seconds) {
        co_await engine::WaitRealSeconds(seconds);
        Note("real");
    }
    Routine WaitsFrames(int frames) {
        for (int i = 0; i < frames; ++i) co_await engine::WaitFrame();
        Note("frames");
    }
    // Waiting on another routine runs it in place, and this one goes on in the same frame in which
    // the inner one ends.
    Routine Outer() {
        Note("outer");
        co_await Inner();
        Note("outer-after");
    }
    Routine Inner() {
        co_await engine::WaitFrame();
        Note("inner");
    }
    // Stopping does not cut off the code that is running: the next note is still written, and the
    // wait after it is never resumed.
    Routine StopsItself() {
        co_await engine::WaitFrame();
        StopAllRoutines();
        Note("still-runs-to-next-wait");
        co_await engine::WaitFrame();
        Note("never");
    }
    // Has no end of its own, so the counter must outlive the routine or the routine must be
    // stopped first.
    Routine CountsFixedSteps(int* count) {
        for (;;) {
            co_await engine::WaitFixedStep();
            ++*count;
        }
    }
    // A wait begun from the frame's own Start or Update, as game code begins most.
    bool waitFromStart = false;
    void Start() override {
        if (waitFromStart) StartRoutine(WaitsGameSeconds(0.0));
    }
    bool waitFromUpdate = false;
    void Update() override {
        // Reads and clears the flag in one go, so later frames do not start another wait.
        if (std::exchange(waitFromUpdate, false)) StartRoutine(WaitsGameSeconds(0.0));
    }
    void Mark() { Note("invoked"); }
    // Registers the method under the text name by which Invoke looks it up.
    static void Reflect(engine::Type<Runner>& type) { type.Method("Mark", &Runner::Mark); }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    RoutineTest() : runner(Create("runner").AddComponent<Runner>()) {
        HORDE_TYPE(Runner);
    }
    Runner& runner;
};

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWait) {
    runner.StartRoutine(runner.WaitsGameSeconds(1.0));
    // No frame has run yet, so the note carries frame 0: the first part ran inside StartRoutine.
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"begin@0"}));
    EXPECT_EQ(runner.RunningRoutineCount(), 1);
}

TEST_F(RoutineTest, WaitOfZeroLastsOneFrame) {
    engine.Step();  // now in frame 1
    runner.StartRoutine(runner.WaitsGameSeconds(0.0));
    engine.Step();
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"begin@1", "end@2"}));
    EXPECT_EQ(runner.RunningRoutineCount(), 0);
}

// The wait is already due when Update of frame 1 begins it, yet it must not resume later in that
// same frame.
TEST_F(RoutineTest, WaitOfZeroBegunInUpdateResumesInTheNextFrame) {
    runner.waitFromUpdate = true;
    engine.Step();
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"begin@1"}));
    engine.Step();
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"begin@1", "end@2"}));
}

// Start runs earlier in the frame than Update, which leaves more of frame 1 in which the wait
// could wrongly end.
TEST_F(RoutineTest, WaitOfZeroBegunInStartResumesInTheNextFrame) {
    runner.waitFromStart = true;
    engine.Step();
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"begin@1"}));
    engine.Step();
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"begin@1", "end@2"}));
}

// After slow motion the game clock is behind the real one; a real wait must not be measured on it.
TEST_F(RoutineTest, RealTimeWaitBegunAfterSlowMotionLastsItsRealSeconds) {
    engine::Time::timeScale = 0.2f;
    engine.RunFor(1.0);  // frames 1 to 60
    // The game clock stands at 0.2 s here and the real one at 1.0 s. The wait is due at 2.0 s of
    // real time, which is frame 120.
    runner.StartRoutine(runner.WaitsRealSeconds(1.0));
    engine.RunFor(0.5);
    EXPECT_TRUE(runner.notes.empty());
    engine.RunFor(0.5);
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"real@120"}));
}

TEST_F(RoutineTest, GameTimeStretchesUnderTimeScaleButRealTimeDoesNot) {
    engine::Time::timeScale = 0.2f;
    runner.StartRoutine(runner.WaitsGameSeconds(1.0));
    runner.StartRoutine(runner.WaitsRealSeconds(1.0));
    engine.RunFor(1.0);  // 60 frames
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"begin@0", "real@60"}));
    engine.RunFor(4.0);
    // One game second at a scale of 0.2 takes 5 real seconds, or 300 frames.
    EXPECT_EQ(runner.notes.back(), "end@300");
}

TEST_F(RoutineTest, FrameWaitsAndNestedRoutines) {
    runner.StartRoutine(runner.WaitsFrames(3));
    runner.StartRoutine(runner.Outer());
    engine.Step(3);
    // Outer's first note comes at once, in frame 0. Inner ends in frame 1 and Outer goes on there,
    // while the three single waits end in frame 3.
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"outer@0", "inner@1", "outer-after@1", "frames@3"}));
}

TEST_F(RoutineTest, StopsWhenTheObjectLeavesTheActiveHierarchy) {
    runner.StartRoutine(runner.WaitsGameSeconds(0.1));
    // Being switched off, even for no time at all, ends the routine for good; switching the object
    // on again does not bring it back.
    runner.GetGameObject().SetActive(false);
    runner.GetGameObject().SetActive(true);
    engine.RunFor(1.0);
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"begin@0"}));
}

TEST_F(RoutineTest, KeepsRunningWhenOnlyTheBehaviourIsDisabled) {
    runner.StartRoutine(runner.WaitsGameSeconds(0.1));
    runner.SetEnabled(false);
    engine.RunFor(1.0);
    // Both "begin" and "end" were noted, so the routine finished while the behaviour was off.
    EXPECT_EQ(runner.notes.size(), 2u);
}

TEST_F(RoutineTest, StopsWhenTheComponentIsRemoved) {
    int steps = 0;
    runner.StartRoutine(runner.CountsFixedSteps(&steps));
    engine::Destroy(runner);
    engine.Frame(0.01);  // too short for a physics step; the component goes at its end
    engine.RunFor(1.0);
    EXPECT_EQ(steps, 0);
    // The reference to the runner must not be used after its removal, so the object is reached
    // through the scene's roots.
    EXPECT_EQ(engine.ActiveScene().Roots().front()->GetGameObject().GetComponent<Runner>(), nullptr);
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
    runner.StartRoutine(runner.StopsItself());
    // The frames after the first would show "never" if the routine were still alive.
    engine.Step(3);
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"still-runs-to-next-wait@1"}));
}

TEST_F(RoutineTest, FixedStepWaitsResumeOncePerStep) {
    int steps = 0;
    runner.StartRoutine(runner.CountsFixedSteps(&steps));
    engine.RunFor(1.0);
    // One second holds 1 / 0.02 = 50 physics steps but 60 frames, so the count tells the two kinds
    // of wait apart.
    EXPECT_EQ(steps, 50);
}

TEST_F(RoutineTest, InvokeCallsTheMethodByNameAfterTheDelay) {
    runner.Invoke("Mark", 0.25f);
    EXPECT_TRUE(runner.IsInvoking());
    engine.RunFor(0.25);
    // 0.25 s at 60 frames a second is 15 frames.
    EXPECT_EQ(runner.notes, (std::vector<std::string>{"invoked@15"}));
    EXPECT_FALSE(runner.IsInvoking());
}

TEST_F(RoutineTest, InvokeOfAnUnknownMethodWarns) {
    runner.Invoke("Nothing", 0.0f);
    // The unknown name is reported as a warning in the log and the engine carries on; the check
    // follows a frame, by which a delay of zero has run out.
    engine.Step();
    ASSERT_FALSE(engine::Log::Lines().empty());
    EXPECT_EQ(engine::Log::Lines().back(), "warning: Invoke: Runner has no method 'Nothing'");
}

TEST_F(RoutineTest, CancelledInvokeNeverRuns) {
    runner.Invoke("Mark", 0.1f);
    runner.CancelInvoke();
    // Runs well past the 0.1 s delay, so a call that was still pending would have left its note.
    engine.RunFor(1.0);
    EXPECT_TRUE(runner.notes.empty());
}

}  // namespace
