/*
 * Checks the small controls of the HUD on a running engine: the kill streak captions, the start
 * button, the timer that hides a popup and the slow motion toggle. The streak tests raise the
 * static MultikillCounter::countOfKill by hand, step the engine frame by frame and compare the
 * captions that showed. The other tests build one object each and look at its state after clicks
 * or elapsed time.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/services/Haptics.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/CustomButton.h"
#include "game/flow/MultikillCounter.h"
#include "game/flow/OffTimer.h"
#include "game/flow/SlowmoToggler.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

class StreakTest : public testing_support::EngineTest {
protected:
    StreakTest() {
        RegisterGameTypes();
        engine.AddSystem<engine::TweenSystem>();
        auto& caption = Create("caption");
        // The caption starts hidden, so a text that lands in seen was shown by the counter and not
        // by the setup.
        caption.SetActive(false);
        label = &caption.AddComponent<engine::Label>();
        Create("streaks").AddComponent<MultikillCounter>().showText = label;
        engine.Step();  // its first frame
    }
    // Runs and notes every caption that shows, frame by frame.
    void Run(double seconds) {
        // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame
        // before the cast cuts off the fraction: 0.1 s gives 6.5 and so 6 frames, 1.5 s gives 90.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            engine.Step();
            if (label->GetGameObject().IsActiveSelf()) seen.insert(label->text);
        }
    }
    engine::Label* label;
    std::set<std::string> seen;
};

TEST_F(StreakTest, KillsWithinTheWindowMakeAStreak) {
    ++MultikillCounter::countOfKill;
    Run(1.5);
    ++MultikillCounter::countOfKill;
    Run(0.1);
    EXPECT_EQ(seen, (std::set<std::string>{"DOUBLE KILL"}));
}

// The window runs from the last kill: a kill every 1.5 s keeps one streak going.
TEST_F(StreakTest, EachKillInTheWindowOpensItAgain) {
    // The third kill comes 3 s after the first, longer than the 2.5 s gap that ends a streak in
    // the next test, so a window counted from the first kill would have closed by then.
    for (int kill = 0; kill < 3; ++kill) {
        ++MultikillCounter::countOfKill;
        Run(1.5);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"DOUBLE KILL", "TRIPPLE KILL"}));
    EXPECT_EQ(MultikillCounter::countOfKill, 3);
}

TEST_F(StreakTest, KillsFurtherApartStartOver) {
    ++MultikillCounter::countOfKill;
    Run(2.5);
    ++MultikillCounter::countOfKill;
    Run(0.5);
    EXPECT_TRUE(seen.empty());
    // The late kill is counted as the first of a new streak: 1, not 2.
    EXPECT_EQ(MultikillCounter::countOfKill, 1);
}

TEST_F(StreakTest, ThreeKillsInOneFrameJumpStraightToTheirCaption) {
    MultikillCounter::countOfKill += 3;
    Run(0.1);
    // The set holds every caption that showed, so this also proves that DOUBLE KILL did not flash
    // up on the way.
    EXPECT_EQ(seen, (std::set<std::string>{"TRIPPLE KILL"}));
}

TEST_F(StreakTest, EveryKillPastSixRestartsTheTopCaption) {
    MultikillCounter::countOfKill = 6;
    // Leaves the pop for the sixth kill under way, so the small scale checked below can only come
    // from a restart.
    Run(0.8);
    ++MultikillCounter::countOfKill;
    engine.Step();
    EXPECT_EQ(label->text, "GODLIKE");
    EXPECT_LT(label->GetTransform().GetLocalScale().x, 0.2f) << "the pop starts again from nothing";
    Run(2.1);
    EXPECT_FALSE(label->GetGameObject().IsActiveSelf()) << "hidden when the pop ends";
}

TEST_F(StreakTest, SlowMotionStretchesTheWindowInRealTime) {
    engine::Time::timeScale = 0.25f;
    ++MultikillCounter::countOfKill;
    // At a scale of 0.25 the 450 frames pass as 1.875 s, still inside the window. Measured in real
    // time, 7.5 s would have ended the streak.
    Run(7.5);  // 1.875 s of game time
    ++MultikillCounter::countOfKill;
    Run(0.1);
    EXPECT_EQ(seen, (std::set<std::string>{"DOUBLE KILL"}));
}

// A single kill has no caption, and any streak above six keeps the top one, as the row for 40
// shows.
TEST(StreakCaptions, FollowTheStreakLength) {
    const std::pair<int, const char*> table[] = {{1, ""},           {2, "DOUBLE KILL"}, {3, "TRIPPLE KILL"},
                                                 {4, "MEGA KILL"},  {5, "ULTRA KILL"},  {6, "GODLIKE"},
                                                 {40, "GODLIKE"}};
    for (const auto& [streak, caption] : table) EXPECT_EQ(MultikillCounter::CaptionFor(streak), caption) << streak;
}

class HudControlTest : public testing_support::EngineTest {
protected:
    HudControlTest() {
        RegisterGameTypes();
        engine::OpenLocalServices(folder.path);
    }
    // Members are built before the constructor body runs, so the folder exists by the time the
    // services open in it.
    TempDirectory folder;
};

TEST_F(HudControlTest, AStartButtonTakesOnlyTheFirstClick) {
    auto& object = Create("start");
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<CustomButton>()._type = TypeOfButton::Start;
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    engine.Step();
    button.Click();
    button.Click();
    button.Click();
    EXPECT_EQ(clicks, 1);
    // The first click switches the button off, which is why the second and third reach neither the
    // listener nor the haptics.
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(engine::Haptics::Current().Requests().size(), 1u);
    EXPECT_EQ(engine::Haptics::Current().Requests()[0].type, engine::HapticType::Selection);
}

// The button keeps its listeners after the component that added one is removed; a click then does nothing.
TEST_F(HudControlTest, AButtonOutlivingItsCustomButtonIgnoresClicks) {
    auto& object = Create("restart");
    auto& button = object.AddComponent<engine::Button>();
    auto& custom = object.AddComponent<CustomButton>();
    custom._type = TypeOfButton::Start;
    engine.Step();
    engine::Destroy(custom);
    engine.Step();
    button.Click();
    // In the test above a handled click turned interactable off. Here it stays on and no haptic is
    // requested, so the leftover listener did nothing.
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(engine::Haptics::Current().Requests().empty());
}

TEST_F(HudControlTest, AnOffTimerHidesItsObjectAfterItsTimeEachTimeItIsShown) {
    auto& object = Create("popup");
    object.AddComponent<OffTimer>();
    engine.RunFor(1.9);
    EXPECT_TRUE(object.IsActiveSelf());
    // 1.9 s and then 0.15 s put the moment of hiding between 1.9 and 2.05 s without tying the test
    // to an exact frame.
    engine.RunFor(0.15);
    EXPECT_FALSE(object.IsActiveSelf());
    object.SetActive(true);
    engine.RunFor(1.9);
    EXPECT_TRUE(object.IsActiveSelf()) << "a new countdown, not the rest of the old one";
    engine.RunFor(0.15);
    EXPECT_FALSE(object.IsActiveSelf());
}

TEST_F(HudControlTest, TheSlowMotionToggleSetsTheTimeScale) {
    auto& toggler = Create("slowmo").AddComponent<SlowmoToggler>();
    toggler.Slowmo(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.25f);
    // The normal step of 0.02 times 0.25 is 0.005, which keeps the same number of physics steps
    // per second of real time.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.005f) << "the step follows the scale";
    toggler.Slowmo(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.02f);
}

}  // namespace
