/*
 * Exercises the tween life cycle on a virtual clock: starting, looping, delaying, pausing,
 * completing and being killed. Tests start tweens, advance time by whole frames, then check the
 * value, the callbacks and often how many tweens the system still holds. That last count tells a
 * finished tween from one that is merely standing still. Expected values follow from the elapsed
 * fraction of the duration, with out-quad easing unless a test sets another.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using glm::vec3;

class TweenTiming : public tween_test::TweenTest {};

TEST_F(TweenTiming, YoyoScaleReachesItsEndAtOneSecondAndIsBackAtTwoCompletingOnce) {
    engine::Transform& box = Object("box");
    box.SetLocalScale(vec3(0.0f));
    int completions = 0;
    Tween::Scale(box, 3.0f, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });

    engine.RunFor(0.5);
    // Out-quad at half time is 1 - 0.5², or 0.75, which gives 2.25.
    EXPECT_NEAR(box.GetLocalScale().x, 3.0f * 0.75f, 1e-4f);  // the default out-quad
    engine.RunFor(0.5);
    EXPECT_NEAR(box.GetLocalScale().x, 3.0f, 1e-4f);
    engine.RunFor(1.0);
    EXPECT_EQ(box.GetLocalScale(), vec3(0.0f));
    EXPECT_EQ(completions, 1);
    // A further second shows that the finished tween neither completes again nor stays in the
    // system.
    engine.RunFor(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTiming, RestartLoopsRunFromTheStartEachTime) {
    engine::Transform& box = Object("box");
    Tween::MoveX(box, 6.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    engine.RunFor(2.5);
    // Two full runs and half of a third: 6 × 0.5. A negative loop count never ends, so the tween
    // is still held.
    EXPECT_NEAR(box.GetPosition().x, 3.0f, 1e-3f);
    EXPECT_EQ(tweens.Count(), 1);
}

TEST_F(TweenTiming, ZeroLoopsPlaysOnceAndEnds) {
    engine::Transform& box = Object("box");
    int completions = 0;
    Tween::MoveX(box, 6.0f, 1.0f).SetEase(Ease::Linear).SetLoops(0).OnComplete([&] { ++completions; });
    // A count of 0 behaves like 1. Endless looping would have left x near 3 with no completion.
    engine.RunFor(2.5);
    EXPECT_EQ(box.GetPosition().x, 6.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTiming, RelativeLocalYEndsAtStartPlusDelta) {
    engine::Transform& parent = Object("parent", {10, 10, 10});
    engine::Transform& coin = Create("coin", &parent).GetTransform();
    coin.SetLocalPosition({1, 2, 3});
    Tween::LocalMoveY(coin, 1.5f, 0.5f).SetRelative();
    // Runs a little past the duration. The parent's offset of 10 must not enter the result, which
    // is the local 2 plus 1.5.
    engine.RunFor(0.6);
    EXPECT_EQ(coin.GetLocalPosition(), vec3(1, 3.5f, 3));
}

TEST_F(TweenTiming, StartsFromTheValueAtTheEndOfItsDelay) {
    engine::Transform& box = Object("box");
    Tween::MoveX(box, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.RunFor(0.25);
    box.SetPosition({4, 0, 0});  // moved by something else while the tween waits
    engine.RunFor(0.25);
    EXPECT_NEAR(box.GetPosition().x, 4.0f, 1e-4f);
    engine.RunFor(0.5);
    // Half of the way from 4 to 10. A start taken when the tween was created would give 5.
    EXPECT_NEAR(box.GetPosition().x, 7.0f, 1e-3f);
}

TEST_F(TweenTiming, RealTimeTweenEndsAfterItsDurationInRealTimeUnderSlowMotion) {
    engine::Transform& bottle = Object("bottle");
    engine::Transform& slow = Object("slow");
    // One real second now yields 0.2 s of game time. The scaled tween is then a fifth through, and
    // out-quad gives 0.36 × 5, or 1.8.
    engine::Time::timeScale = 0.2f;
    bool bottleDone = false;
    Tween::MoveZ(bottle, 5.0f, 1.0f).SetRealTime().OnComplete([&] { bottleDone = true; });
    Tween::MoveZ(slow, 5.0f, 1.0f);

    // Checks just before and exactly at one second, so an early finish is noticed as well as a
    // late one.
    engine.RunFor(0.9);
    EXPECT_FALSE(bottleDone);
    engine.RunFor(0.1);
    EXPECT_TRUE(bottleDone);
    EXPECT_EQ(bottle.GetPosition().z, 5.0f);
    EXPECT_LT(slow.GetPosition().z, 2.5f);  // game time: only 0.2 s of it has passed
}

TEST_F(TweenTiming, ZeroDurationLandsOnTheEndAtOnceEvenWhenLoopingForever) {
    engine::Transform& box = Object("box");
    int completions = 0;
    // With no length, endless loops would never let time advance past them, so the tween lands and
    // completes once despite the -1.
    Tween::MoveX(box, 2.0f, 0.0f).SetLoops(-1).OnComplete([&] { ++completions; });
    engine.Step();
    EXPECT_EQ(box.GetPosition().x, 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, PausedTweenHoldsAndResumesWhereItWas) {
    engine::Transform& box = Object("box");
    Tween move = Tween::MoveX(box, 10.0f, 1.0f).SetEase(Ease::Linear);
    engine.RunFor(0.5);
    move.Pause();
    engine.RunFor(1.0);
    EXPECT_NEAR(box.GetPosition().x, 5.0f, 1e-3f);
    // Pausing keeps the tween alive in the system; only finishing makes the handle inactive.
    EXPECT_TRUE(move.IsActive());
    move.Play();
    engine.RunFor(0.5);
    EXPECT_EQ(box.GetPosition().x, 10.0f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTiming, UpdateCallbackRunsEveryStepAndLastAtTheEnd) {
    engine::Transform& box = Object("box");
    std::vector<float> seen;
    Tween::MoveX(box, 1.0f, 0.1f).OnUpdate([&] { seen.push_back(box.GetPosition().x); });
    engine.RunFor(0.5);
    // 0.1 s is 6 frames, and the remaining frames of the run must add no calls. The last entry
    // being exactly 1 shows that the value is written before the callback runs.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back(), 1.0f);
}

class TweenKilling : public tween_test::TweenTest {};

TEST_F(TweenKilling, KillStopsWithoutCompletingAndLeavesTheValueWhereItIs) {
    engine::Transform& door = Object("door");
    bool completed = false;
    Tween::MoveX(door, 10.0f, 1.0f).OnComplete([&] { completed = true; });
    Tween::Scale(door, 2.0f, 1.0f).OnComplete([&] { completed = true; });
    engine.RunFor(0.5);
    const vec3 halfway = door.GetPosition();
    // Both tweens have the same Transform as target, so one call ends them and returns how many it
    // ended.
    EXPECT_EQ(Tween::Kill(door), 2);
    engine.RunFor(1.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(door.GetPosition(), halfway);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenKilling, KillingAnObjectKillsTheTweensOfItsComponentsOnly) {
    engine::Transform& truck = Object("truck");
    engine::Transform& other = Object("other");
    Tween::MoveX(truck, 10.0f, 1.0f);
    Tween::MoveX(other, 10.0f, 1.0f);
    // The tweens are bound to the Transform, not to the object, so this overload has to reach them
    // through the object's components. No frame has run yet, which is why the truck stays at
    // exactly 0.
    EXPECT_EQ(Tween::Kill(truck.GetGameObject()), 1);
    engine.RunFor(1.0);
    EXPECT_EQ(truck.GetPosition().x, 0.0f);
    EXPECT_EQ(other.GetPosition().x, 10.0f);
}

TEST_F(TweenKilling, KillByIdStopsOnlyThatId) {
    engine::Transform& a = Object("a");
    engine::Transform& b = Object("b");
    Tween::MoveX(a, 10.0f, 1.0f).SetId("flash");
    Tween::MoveX(b, 10.0f, 1.0f).SetId("slide");
    // The match is on the id alone; the target plays no part.
    EXPECT_EQ(Tween::KillById("flash"), 1);
    engine.RunFor(1.0);
    EXPECT_EQ(a.GetPosition().x, 0.0f);
    EXPECT_EQ(b.GetPosition().x, 10.0f);
}

TEST_F(TweenKilling, KillFromItsOwnUpdateCallbackSkipsCompletion) {
    engine::Transform& box = Object("box");
    bool completed = false;
    // Kills the tween while the system is in the middle of updating it. The run of 0.2 s is well
    // past its 0.05 s, so a completion would have shown up.
    Tween::MoveX(box, 1.0f, 0.05f).OnUpdate([&] { Tween::Kill(box); }).OnComplete([&] { completed = true; });
    engine.RunFor(0.2);
    EXPECT_FALSE(completed);
}

TEST_F(TweenKilling, TweenOfADestroyedTargetDiesSilently) {
    engine::GameObject& zombie = Create("zombie");
    bool completed = false;
    Tween::MoveX(zombie.GetTransform(), 10.0f, 1.0f).OnComplete([&] { completed = true; });
    engine.RunFor(0.2);
    // From here on the tween must not write to its target. It has to leave the system without
    // calling its completion or logging anything.
    engine::Destroy(zombie);
    engine.RunFor(1.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.Count(), 0);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(TweenKilling, CompletionMayStartTheNextTweenOfTheSameTarget) {
    engine::Transform& box = Object("box");
    // Adds a tween from inside a callback, while the system is still updating, so its storage has
    // to cope with growing at that point.
    Tween::MoveX(box, 1.0f, 0.5f).OnComplete([&] { Tween::MoveY(box, 1.0f, 0.5f); });
    // The two moves take 1.0 s together; the extra 0.1 s allows the second to begin a frame late.
    engine.RunFor(1.1);
    EXPECT_EQ(box.GetPosition(), vec3(1, 1, 0));
}

TEST_F(TweenKilling, HandleOfAFinishedTweenDoesNothing) {
    engine::Transform& box = Object("box");
    Tween move = Tween::MoveX(box, 1.0f, 0.1f);
    engine.RunFor(0.2);
    // If the old handle could revive its tween, endless looping would leave it active and the box
    // away from 1.
    move.SetLoops(-1).Restart();
    engine.RunFor(0.2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(box.GetPosition().x, 1.0f);
}

// Uses no fixture, since TweenTest always adds a tween system.
TEST(TweenWithoutSystem, IsReportedAndNeverRuns) {
    engine::Log::SetEcho(false);
    // The log is shared between tests, so earlier entries would upset the count of one below.
    engine::Log::Clear();
    engine::Engine bare;
    engine::Transform& box = engine::CreateObject("crate").GetTransform();
    // Setters must still be callable on the handle of a tween that was never accepted.
    Tween move = Tween::MoveX(box, 1.0f, 0.1f).SetEase(Ease::Linear);
    bare.RunFor(0.5);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(box.GetPosition().x, 0.0f);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("'crate'"), std::string::npos);
    EXPECT_NE(engine::Log::Lines()[0].find("TweenSystem"), std::string::npos);
}

// A negative duration is handled like zero: the value reaches its end on the first step. The
// single log entry has to name the object and the duration given.
TEST_F(TweenTiming, NegativeDurationIsReportedAndEndsAtOnce) {
    engine::Transform& box = Object("crate");
    Tween::MoveX(box, 1.0f, -2.0f);
    engine.Step();
    EXPECT_EQ(box.GetPosition().x, 1.0f);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("'crate'"), std::string::npos);
    EXPECT_NE(engine::Log::Lines()[0].find("duration -2"), std::string::npos);
}

}  // namespace
