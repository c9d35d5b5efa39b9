#include <climits>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/LevelManager.h"
#include "tests/game/support/CaseName.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::AnalyticsEvent;

// The four scenes of the build list, each with its LevelManager, on local services in a fresh folder.
class LevelManagerTest : public testing_support::EngineTest {
protected:
    LevelManagerTest() {
        RegisterGameTypes();
        engine::OpenLocalServices(folder.path);
        LevelManager::countTimesPlayed = 0;
        auto loader = std::make_shared<engine::FunctionSceneLoader>();
        const char* names[] = {"Loading", "MainGame", "SniperGame", "BossGame"};
        std::vector<engine::SceneEntry> buildList;
        for (int index = 0; index < 4; ++index) {
            buildList.push_back({index, names[index], ""});
            loader->Add(names[index], [](engine::Scene& scene) { scene.CreateObject("level").AddComponent<LevelManager>(); });
        }
        engine.Scenes().SetBuildList(buildList);
        engine.Scenes().SetLoader(loader);
    }
    void Open(int index) { ASSERT_EQ(engine.LoadSceneNow(index), std::nullopt); }
    void StoreLevel(int level) {
        engine::KeyValueStore::Current().SetInt("Level", level);
        engine::KeyValueStore::Current().SetInt("LevelPassed", level);
    }
    static const std::vector<AnalyticsEvent>& Events() { return engine::Analytics::Current().Reported(); }
    static int Stored(const char* key) { return engine::KeyValueStore::Current().GetInt(key, -999); }

    TempDirectory folder;
};

TEST_F(LevelManagerTest, AFreshInstallStartsLevelOneInTheMainGame) {
    Open(0);
    EXPECT_TRUE(Events().empty()) << "the loading scene reports nothing";
    EXPECT_EQ(LevelManager::SceneForLevel(LevelManager::_numberOfLevel), 1);
    Open(1);
    const char* expected =
        R"({"event_Name":[{"name_event":"level_number1"},{"name_event":"level_name Main game1"},{"name_event":"level_count1"}]})";
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].name, "level_start  ");
    EXPECT_EQ(Events()[0].params, expected);
    EXPECT_EQ(engine::Log::Lines().back(), expected);
    EXPECT_NE(TempDirectory::Read(folder / "analytics.jsonl").find("level_start  "), std::string::npos) << "sent at once";
    EXPECT_EQ(engine::Application::targetFrameRate, 300);
}

TEST_F(LevelManagerTest, FinishingReportsTheLevelPlayedThenStoresAndLoadsTheNext) {
    StoreLevel(7);
    Open(1);
    LevelManager::LevelComplete();
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[1].name, "level_finish ");
    EXPECT_NE(Events()[1].params->find("level_number7"), std::string::npos);
    EXPECT_EQ(Stored("Level"), 8);
    EXPECT_EQ(Stored("LevelPassed"), 8);
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().GetBuildIndex(), 2);
    EXPECT_EQ(Events().back().params,
              R"({"event_Name":[{"name_event":"level_number8"},{"name_event":"level_name Sniper game8"},{"name_event":"level_count1"}]})");
}

TEST_F(LevelManagerTest, RestartingStoresNothingAndCountsTheReplay) {
    StoreLevel(2);
    Open(2);
    LevelManager::RestartLevel();
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().GetName(), "SniperGame");
    EXPECT_EQ(Stored("Level"), 2);
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[1].name, "level_start  ");
    EXPECT_NE(Events()[1].params->find("level_count2"), std::string::npos);
}

struct LeftSlowed {
    const char* name;
    void (*leave)();
    float timeScale;
    float step;
    friend void PrintTo(const LeftSlowed& c, std::ostream* out) { *out << c.name; }
};

class LevelLeftSlowedTest : public LevelManagerTest, public ::testing::WithParamInterface<LeftSlowed> {};

// The slow motion of a far head shot slows the physics step with the time; the SLOW-MO toggle
// slows the time alone. Neither reaches the level that comes next.
TEST_P(LevelLeftSlowedTest, TheNextSceneStartsAtNormalSpeed) {
    Open(1);
    engine::Time::timeScale = GetParam().timeScale;
    engine::Time::fixedDeltaTime = GetParam().step;
    GetParam().leave();
    engine.Step();
    EXPECT_EQ(Events().back().name, "level_start  ") << "a new level";
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelLeftSlowedTest,
                         ::testing::Values(LeftSlowed{"restarted in a slow motion", &LevelManager::RestartLevel, 0.2f, 0.004f},
                                           LeftSlowed{"finished in a slow motion", &LevelManager::LevelComplete, 0.2f, 0.004f},
                                           LeftSlowed{"restarted with the toggle on", &LevelManager::RestartLevel, 0.25f, 0.02f}),
                         testing_support::CaseName());

TEST_F(LevelManagerTest, TheTopLevelWrapsAndStillPicksAScene) {
    StoreLevel(INT_MAX);
    Open(1);
    LevelManager::LevelComplete();
    EXPECT_EQ(Stored("Level"), INT_MIN);
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().GetBuildIndex(), 2);
}

}  // namespace
