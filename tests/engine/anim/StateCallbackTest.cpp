/*
 * Checks the order of a state's enter, update and exit hooks, and which states the animator
 * reports while each one runs. A trigger takes the animator from Wait to Hold, whose clip plays
 * out and leads back, and each hook adds a line to the shared list that the test compares as a
 * whole.
 */
#include "engine/anim/StateCallbackRegistry.h"
#include "tests/engine/anim/AnimatorFixture.h"

namespace {

using anim_testing::HoldClip;
using engine::Json;

// Kept outside the class because the test names Recorder only in the controller document and holds
// no instance to ask.
std::vector<std::string> calls;

// Records each hook with the state the animator reports at that moment.
class Recorder : public engine::StateCallback {
public:
    void OnStateEnter(engine::Animator& animator) override { Record("enter", animator); }
    void OnStateUpdate(engine::Animator& animator) override { Record("update", animator); }
    void OnStateExit(engine::Animator& animator) override { Record("exit", animator); }

private:
    // The next state's name is empty outside a fade, so "update Hold>" is plain play and "update
    // Hold>Wait" is the fade out.
    static void Record(const std::string& hook, engine::Animator& animator) {
        calls.push_back(hook + " " + animator.GetCurrentStateName() + ">" + animator.GetNextStateName());
    }
};

struct CallbackCase {
    float fade;  // of the transitions in and out of Hold
    std::vector<std::string> expected;
    friend void PrintTo(const CallbackCase& c, std::ostream* out) { *out << "fade " << c.fade; }
};

class StateCallbacks : public anim_testing::AnimatorTest, public ::testing::WithParamInterface<CallbackCase> {
protected:
    StateCallbacks() : AnimatorTest({{"hold", HoldClip("Body", {0, 0, 0}, 0.05f, false)}}) {
        HORDE_STATE_CALLBACK(Recorder);
        // The list outlives each test, so one case would otherwise see the calls of the case
        // before.
        calls.clear();
    }

    Json Controller(float fade) {
        return {{"parameters", {{{"name", "Go"}, {"type", "trigger"}}}},
                {"layers", {{{"name", "Base"},
                             {"states", {{{"name", "Wait"}}, {{"name", "Hold"}, {"clip", "hold"}, {"callbacks", {"Recorder"}}}}},
                             {"transitions", {{{"from", "Wait"}, {"to", "Hold"}, {"conditions", {{{"parameter", "Go"}}}}, {"duration", fade}},
                                              {{"from", "Hold"}, {"to", "Wait"}, {"exitTime", 1.0}, {"duration", fade}}}}}}}};
    }
};

// The first step settles in Wait, which has no callbacks and records nothing. Eight frames are
// more than Hold needs, so a hook called too often would show. A fade of 0.03 s is 1.8 frames and
// so covers two updates, and exit comes once Wait is already the current state.
TEST_P(StateCallbacks, GetEnterEveryFrameThenExitInOrder) {
    const CallbackCase c = GetParam();
    engine::Animator& animator = Actor(Controller(c.fade));
    engine.Step();
    animator.SetTrigger("Go");
    engine.Step(8);
    EXPECT_EQ(calls, c.expected);
}

// Frames of 1/60 s; Hold lasts 0.05 s, three frames, and plays on while it fades in and out.
INSTANTIATE_TEST_SUITE_P(
    Table, StateCallbacks,
    ::testing::Values(CallbackCase{0.0f, {"enter Hold>", "update Hold>", "update Hold>", "update Hold>", "exit Wait>"}},
                      CallbackCase{0.03f, {"enter Wait>Hold", "update Wait>Hold", "update Wait>Hold", "update Hold>",
                                           "update Hold>Wait", "update Hold>Wait", "exit Wait>"}}));

}  // namespace
