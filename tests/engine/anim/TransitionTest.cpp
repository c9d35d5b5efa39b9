/*
 * Plays one controller through its kinds of transition: bool, trigger, exit time, cross-fade and
 * any-state. Each test sets parameters, steps the engine, and reads the result from the state
 * names, the normalized time or the position of Body. Parameters take effect in the next step, so
 * a step has to come between setting and checking. Later fixtures build on TransitionTest to run
 * misuse and interruption over the same controller.
 */
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimatorFixture.h"

namespace {

using anim_testing::HoldClip;
using engine::Json;

// Idle <-> Run on a bool, Idle -> Attack on a trigger and back when the attack has played,
// any state -> Die on a trigger, and a slow cross-fade Idle -> Wave.
const Json kController = Json::parse(R"({
  "parameters": [{"name": "Run", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                 {"name": "Die", "type": "trigger"}, {"name": "Wave", "type": "float"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run"},
               {"name": "Attack", "clip": "attack"}, {"name": "Die", "clip": "die"},
               {"name": "Wave", "clip": "wave"}],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run"}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "false"}]},
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1.0},
      {"from": "Idle", "to": "Wave", "conditions": [{"parameter": "Wave", "mode": "greater", "threshold": 0.5}],
       "duration": 0.5},
      {"from": "any", "to": "Die", "conditions": [{"parameter": "Die"}]}]}]})");

class TransitionTest : public anim_testing::AnimatorTest {
protected:
    // Each clip holds Body at a place of its own, so the position alone tells which pose is
    // applied. Only attack and die do not loop; attack lasts 0.5 s and die 1 s.
    TransitionTest()
        : AnimatorTest({{"idle", HoldClip("Body", {0, 0, 0})},
                        {"run", HoldClip("Body", {0, 0, 10})},
                        {"attack", HoldClip("Body", {0, 5, 0}, 0.5f, false)},
                        {"die", HoldClip("Body", {0, -1, 0}, 1.0f, false)},
                        {"wave", HoldClip("Body", {10, 0, 0})}}) {}
    // Initialized after the base class, so the clips above are already there when the controller
    // is built.
    engine::Animator& animator = Actor(kController);
};

TEST_F(TransitionTest, ABoolMovesBetweenStatesBothWays) {
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetBool("Run", true);
    // The transition gives no duration, so one step is enough for both the new state and its pose.
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Run"));
    EXPECT_FLOAT_EQ(body->GetLocalPosition().z, 10.0f);
    animator.SetBool("Run", false);
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(TransitionTest, ATriggerFiresOnceAndIsConsumed) {
    animator.SetTrigger("Attack");
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Attack"));
    // Taking the transition clears the trigger. Were it still set, Idle would start the attack
    // again as soon as it came back.
    EXPECT_FALSE(animator.GetTrigger("Attack"));
    engine.RunFor(1.0);  // the attack plays out and hands back to Idle, which must not attack again
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(TransitionTest, AResetTriggerNeverFires) {
    animator.SetTrigger("Attack");
    // Both calls come before a step, so no transition gets to see the trigger set.
    animator.ResetTrigger("Attack");
    engine.Step(5);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(TransitionTest, ATriggerNoTransitionUsesStaysSet) {
    animator.SetBool("Run", true);
    engine.Step();
    animator.SetTrigger("Attack");  // Run has no way to Attack
    engine.Step(5);
    EXPECT_TRUE(animator.IsInState("Run"));
    // Only a transition that is taken uses up a trigger; one that nothing asks for stays pending.
    EXPECT_TRUE(animator.GetTrigger("Attack"));
}

TEST_F(TransitionTest, AnExitTimeTransitionWaitsForTheClipToPlayThrough) {
    animator.SetTrigger("Attack");
    engine.Step();
    engine.RunFor(0.4);  // of 0.5 s
    EXPECT_TRUE(animator.IsInState("Attack"));
    // 0.4 s of a 0.5 s clip is 0.8. A frame of 1/60 s is 0.033 here, so the tolerance allows for
    // one frame more or less.
    EXPECT_NEAR(animator.GetNormalizedTime(), 0.8f, 0.05f);
    engine.RunFor(0.15);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(TransitionTest, ACrossFadeBlendsThePosesOverItsDuration) {
    animator.SetFloat("Wave", 1.0f);
    engine.Step();
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.GetNextStateName(), "Wave");
    engine.RunFor(0.25);
    EXPECT_NEAR(body->GetLocalPosition().x, 5.0f, 0.2f);
    engine.RunFor(0.3);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(animator.IsInState("Wave"));
    EXPECT_FLOAT_EQ(body->GetLocalPosition().x, 10.0f);
}

// The call is a plain function pointer, so the lambdas in the table cannot capture anything.
struct Misuse {
    const char* name;
    void (*call)(engine::Animator&);
    friend void PrintTo(const Misuse& c, std::ostream* out) { *out << c.name; }
};

class ParameterMisuse : public TransitionTest, public ::testing::WithParamInterface<Misuse> {};

// A name the controller lacks, or a parameter used as the wrong kind: one warning, no effect.
TEST_P(ParameterMisuse, WarnsOnceAndChangesNothing) {
    // Three times over, because a single call could not show that the warning is not repeated.
    for (int i = 0; i < 3; ++i) GetParam().call(animator);
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Idle"));
    // The count covers the whole log, so building the actor and stepping must add no line either.
    // It is an ASSERT because the next check reads the first line.
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Lines()[0].rfind("warning: Animator on 'Actor': controller '' has no ", 0), 0u)
        << engine::Log::Lines()[0];
}

// Attack is a trigger and Run a bool, so a call that ignored the kind would leave Idle. The
// controller has one layer, so index 3 does not exist.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterMisuse,
    ::testing::Values(Misuse{"UnknownBool", [](engine::Animator& a) { a.SetBool("Walk", true); }},
                      Misuse{"TriggerSetAsBool", [](engine::Animator& a) { a.SetBool("Attack", true); }},
                      Misuse{"BoolFiredAsTrigger", [](engine::Animator& a) { a.SetTrigger("Run"); }},
                      Misuse{"BoolSetAsFloat", [](engine::Animator& a) { a.SetFloat("Run", 1.0f); }},
                      Misuse{"MissingLayer", [](engine::Animator& a) { a.SetLayerWeight(3, 1.0f); }}));

TEST_F(TransitionTest, ADisabledAnimatorHoldsItsStateAndTime) {
    animator.SetTrigger("Attack");
    engine.Step();
    const float time = animator.GetNormalizedTime();
    animator.SetEnabled(false);
    // Twice the length of the attack: if time ran on while disabled, the animator would be back in
    // Idle.
    engine.RunFor(1.0);
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_FLOAT_EQ(animator.GetNormalizedTime(), time);
    animator.SetEnabled(true);
    engine.RunFor(1.0);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// The any-state trigger breaks into every state, a cross-fade included, and does not restart Die.
class AnyStateTrigger : public TransitionTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Idle needs no parameter, being the default state. For Wave the single step only begins the
    // fade. Die is played on for 0.5 s so that a restart would show as a drop in its time.
    void GetInto(const std::string& state) {
        if (state == "Run") animator.SetBool("Run", true);
        if (state == "Attack") animator.SetTrigger("Attack");
        if (state == "Wave") animator.SetFloat("Wave", 1.0f);
        if (state == "Die") animator.SetTrigger("Die");
        engine.Step();
        if (state == "Die") engine.RunFor(0.5);
    }
};

TEST_P(AnyStateTrigger, InterruptsTheState) {
    const std::string state = GetParam();
    GetInto(state);
    // Wave is still fading in at this point and shows up as the next state, not the current one.
    EXPECT_TRUE(animator.IsInState(state) || animator.GetNextStateName() == state);
    const float dieTime = animator.IsInState("Die") ? animator.GetNormalizedTime() : 0.0f;
    animator.SetTrigger("Die");
    engine.Step();
    EXPECT_TRUE(animator.IsInState("Die"));
    // Says something only for Die, where the time was about 0.5 before the second trigger; for the
    // other states it is compared with 0.
    EXPECT_GE(animator.GetNormalizedTime(), dieTime);
    // The transition to Die has no duration, so it cuts in at once and drops a fade under way.
    EXPECT_FALSE(animator.IsInTransition());
}

INSTANTIATE_TEST_SUITE_P(States, AnyStateTrigger, ::testing::Values("Idle", "Run", "Attack", "Wave", "Die"));

}  // namespace
