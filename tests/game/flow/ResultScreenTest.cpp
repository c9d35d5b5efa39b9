/*
 * Runs the win and lose panels of a UIInstance through simulated time and reads back what they
 * show. Screen builds the object tree in an inactive state and then activates it, and the tests
 * call Win or Lose and step the engine until slides, counting and typing have finished. The tally
 * takes its numbers from static counters on SpawnManager, which Statistics fills, so they must be
 * set before Win. Only one UIInstance can be live at a time, so a test that needs another destroys
 * the first and steps the engine.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIInstance.h"
#include "game/world/SpawnManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TemplateFixture.h"

namespace {

using engine::GameObject;
using engine::Label;

// A result screen built as a scene would hold it: panels off screen, hidden until needed.
class ResultScreenTest : public testing_support::EngineTest {
protected:
    ResultScreenTest() {
        RegisterGameTypes();
        engine::RegisterUiTypes();
        engine::OpenLocalServices(folder.path);
        engine.AddSystem<engine::TweenSystem>();
        GameStatics::ResetLaunch();
    }

    // Builds a screen with the given number of tally rows; asking for fewer or more than the four
    // kinds counted exercises the mismatch between rows and statistics.
    UIInstance& Screen(int rows) {
        auto& root = Create("ui");
        // The root is activated only at the end, so the component starts with every panel, row and
        // button already assigned.
        root.SetActive(false);
        auto& screen = root.AddComponent<UIInstance>();
        auto& win = Create("win", &root.GetTransform());
        win.SetActive(false);
        screen.winpanel = &win;
        auto& tally = Create("tally", &win.GetTransform());
        // Parked 2000 units below its place; the win test expects the slide to finish at y 0.
        tally.GetTransform().SetLocalPosition({0, -2000, 0});
        screen.resultPanel = &tally.AddComponent<engine::RectTransform>();
        for (int i = 0; i < rows; ++i) {
            auto& row = Create("row" + std::to_string(i), &tally.GetTransform());
            // Each row waits 1200 units to the right and has to arrive at x 0.
            row.GetTransform().SetLocalPosition({1200, 0, 0});
            screen.resultPanels.emplace_back(&row.AddComponent<engine::RectTransform>());
            screen.resultTexts.emplace_back(&Create("count", &row.GetTransform()).AddComponent<Label>());
        }
        // The label sits in a child of the coin, which is why CoinOf searches the coin's children
        // for the text.
        screen.moneyTemplate = templates.Write(
            "Coin", R"({"name": "Coin", "components": [{"type": "Image"}], "children": [{"name": "Amount", "components": [{"type": "Label"}]}]})");
        auto& total = Create("total", &win.GetTransform());
        total.SetActive(false);
        screen.resultMoney = &total.AddComponent<Label>();
        auto& next = Create("next", &win.GetTransform());
        next.SetActive(false);
        screen.completebutton = &next.AddComponent<engine::Button>();
        auto& lose = Create("lose", &root.GetTransform());
        lose.SetActive(false);
        Create("caption", &lose.GetTransform()).AddComponent<Label>();
        screen.loosePanel = &lose;
        root.SetActive(true);
        return screen;
    }
    // With these counts the coins are 3 x 100, 10 x 2, 2 x 15 and 1 x 5, which gives 300 + 20 + 30
    // + 5 = 355. Only the first number of each pair earns money; the spawned one is just shown
    // after the slash.
    static void Statistics() {
        SpawnManager::alivedCityzens = 3, SpawnManager::spawnedCityzens = 5;
        SpawnManager::killedZombies = 10, SpawnManager::spawnedZombies = 12;
        SpawnManager::killedCars = 2, SpawnManager::spawndeCars = 2;
        SpawnManager::killedMarodeurs = 1, SpawnManager::spawnedMarodeurs = 3;
    }
    // The coin is spawned as the first child of the row's count label, so this works only once the
    // row has started counting and while its coin still exists.
    static std::string CoinOf(const UIInstance& screen, int row) {
        return screen.resultTexts[static_cast<std::size_t>(row)]->GetTransform().GetChild(0).GetGameObject()
            .GetComponentInChildren<Label>()->text;
    }

    TempDirectory folder;
    testing_support::TemplateFolder templates;
};

TEST_F(ResultScreenTest, TheWinTallyCountsEachRowAndTypesTheTotal) {
    Statistics();
    UIInstance& screen = Screen(4);
    screen.Win();
    // Long enough for the panel, four rows one after another, and the total typed at the end.
    engine.RunFor(12.0);
    const char* counts[] = {"3 / 5", "10 / 12", "2 / 2", "1 / 3"};
    const char* coins[] = {"+ 300", "+ 20", "+ 30", "+ 5"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(screen.resultTexts[static_cast<std::size_t>(row)]->text, counts[row]);
        EXPECT_EQ(CoinOf(screen, row), coins[row]);
        EXPECT_FLOAT_EQ(screen.resultPanels[static_cast<std::size_t>(row)]->GetTransform().GetLocalPosition().x, 0.0f);
    }
    EXPECT_EQ(screen.resultMoney->text, "355");
    EXPECT_TRUE(screen.completebutton->GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(screen.resultPanel->GetTransform().GetLocalPosition().y, 0.0f);
}

TEST_F(ResultScreenTest, ARowCountsUpOneCoinPerPhysicsStep) {
    // The spawned count is not set here, so the expected "0 / 0" also needs it to be zero when the
    // test starts.
    SpawnManager::alivedCityzens = 0;  // an empty row still shows its coin
    UIInstance& screen = Screen(1);
    screen.Win();
    engine.RunFor(1.25 + 1.0 / 60);  // the panel's second, the row's slide, and one more frame
    ASSERT_EQ(screen.resultTexts[0]->GetTransform().GetChildCount(), 1);
    EXPECT_EQ(CoinOf(screen, 0), "+ 0");
    EXPECT_EQ(screen.resultTexts[0]->text, "0 / 0");
}

// A coin taken away while it counts (the scene's own business) leaves the rest of the tally to run.
TEST_F(ResultScreenTest, ACoinGoneMidCountLetsTheTallyFinish) {
    Statistics();
    UIInstance& screen = Screen(1);
    screen.Win();
    engine.RunFor(1.25 + 1.0 / 60);
    // The coin must be there before it is destroyed, otherwise the test would not interrupt a
    // running count.
    ASSERT_EQ(screen.resultTexts[0]->GetTransform().GetChildCount(), 1);
    engine::Destroy(screen.resultTexts[0]->GetTransform().GetChild(0).GetGameObject());
    engine.RunFor(6.0);
    // The total comes from the statistics, not from the coins or rows on screen: one row whose
    // coin is gone still gives the full 355.
    EXPECT_EQ(screen.resultMoney->text, "355");
    EXPECT_TRUE(screen.completebutton->GetGameObject().IsActiveSelf());
}

TEST_F(ResultScreenTest, FewerRowsStillTotalEveryKindAndMoreRowsOnlySlideIn) {
    Statistics();
    // Two rows show only 300 and 20, yet the total must include the 30 and 5 that have no row.
    UIInstance& fewer = Screen(2);
    fewer.Win();
    engine.RunFor(10.0);
    EXPECT_EQ(fewer.resultMoney->text, "355");

    engine::Destroy(fewer.GetGameObject());
    // The step lets the destruction take effect; while the first screen lives, a second UIInstance
    // would remove itself.
    engine.Step();
    UIInstance& more = Screen(5);
    more.Win();
    engine.RunFor(12.0);
    // There are four kinds to count, so the fifth row gets no text and no coin but still slides
    // into place.
    EXPECT_EQ(more.resultTexts[4]->text, "");
    EXPECT_EQ(more.resultTexts[4]->GetTransform().GetChildCount(), 0);
    EXPECT_FLOAT_EQ(more.resultPanels[4]->GetTransform().GetLocalPosition().x, 0.0f);
    // Statistics was called only once, so the same total shows that the first tally left the
    // counters as they were.
    EXPECT_EQ(more.resultMoney->text, "355");
}

TEST_F(ResultScreenTest, LosingReportsTheFailureAndTypesFailed) {
    LevelManager::_passedLevel = 7;
    UIInstance& screen = Screen(4);
    screen.Lose();
    // Read before any frame runs, so the report and the vibration have to be made inside Lose
    // itself.
    const auto& events = engine::Analytics::Current().Reported();
    ASSERT_EQ(events.size(), 1u);
    // The event name carries the level number after two spaces, and there are no parameters.
    EXPECT_EQ(events[0].name, "level_failed  7");
    EXPECT_EQ(events[0].params, std::nullopt);
    ASSERT_EQ(engine::Haptics::Current().Requests().size(), 1u);
    EXPECT_EQ(engine::Haptics::Current().Requests()[0].type, engine::HapticType::Heavy);
    EXPECT_TRUE(screen.loosePanel->IsActiveSelf());
    engine.RunFor(0.5);
    // The text already has the full six letters of "FAILED" halfway through, because letters not
    // yet typed are filled with others.
    EXPECT_EQ(screen.loosePanel->GetComponentInChildren<Label>()->text.size(), 6u) << "scrambled while typing";
    // Brings the total to 1.05 s, just past the end of the typing.
    engine.RunFor(0.55);
    EXPECT_EQ(screen.loosePanel->GetComponentInChildren<Label>()->text, "FAILED");
}

TEST_F(ResultScreenTest, ASecondResultScreenRemovesItself) {
    UIInstance& first = Screen(4);
    auto& other = Create("other");
    other.AddComponent<UIInstance>();
    engine.Step();
    EXPECT_EQ(UIInstance::instance.Get(), &first);
    // Only the component goes; the object that held it stays and can still be asked.
    EXPECT_EQ(other.GetComponent<UIInstance>(), nullptr);
}

// Either panel takes the screen: the HUD it names goes, the game behind it gets the pointer as up
// and still, and the level after it gets the pointer back.
TEST_F(ResultScreenTest, APanelHidesTheHudAndHoldsThePointerUntilItsSceneGoes) {
    auto& input = engine.AddSystem<engine::InputSystem>();
    // Both outcomes run against the same input system, so the second round also shows that the
    // first one's hold was fully released.
    for (const bool won : {true, false}) {
        UIInstance& screen = Screen(1);
        GameObject& hint = Create("hint");
        screen.hud = {&hint, nullptr};  // a reference the scene lost is passed over
        engine.Step();
        ASSERT_FALSE(screen.ShowsAPanel());
        if (won) screen.Win();
        else screen.Lose();
        engine.Step();
        EXPECT_TRUE(screen.ShowsAPanel()) << won;
        EXPECT_FALSE(hint.IsActiveSelf()) << won;
        EXPECT_TRUE(input.PointerHeldForUi()) << won;
        // Destroying the screen stands for its scene going away, and that alone must give the
        // pointer back.
        engine::Destroy(screen.GetGameObject());
        engine.Step();
        EXPECT_FALSE(input.PointerHeldForUi()) << won;
    }
}

}  // namespace
