/*
 * Runs LevelManager through whole levels: a scene is opened, its LevelManager reads the stored
 * level and reports the start, and the level is then finished or restarted. The tests check what
 * reaches the store, the analytics and the log, which scene comes next and at what speed it runs.
 * LevelComplete and RestartLevel take effect on the scene with the following engine step, so tests
 * that look at the next scene step first. Store, analytics and time claims are shared by all
 * scenes of a test.
 */
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/TimeOwner.h"
#include "engine/services/Analytics.h"
#include "engine/services/FileKeyValueStore.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/TimeClaim.h"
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
        // The level numbers and play count are static, so values left by an earlier test in the
        // same process have to go before a scene is opened.
        GameStatics::ResetLaunch();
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
    // LoadSceneNow returns an error or nothing, so nullopt means the scene loaded. A failed ASSERT
    // leaves only this helper; the calling test is marked failed but runs on.
    void Open(int index) { ASSERT_EQ(engine.LoadSceneNow(index), std::nullopt); }
    // Writes both keys alike, as they stand between levels. LevelComplete raises the two together,
    // so 7 and 7 become 8 and 8.
    void StoreLevel(int level) {
        engine::KeyValueStore::Current().SetInt("Level", level);
        engine::KeyValueStore::Current().SetInt("LevelPassed", level);
    }
    static const std::vector<AnalyticsEvent>& Events() { return engine::Analytics::Current().Reported(); }
    // A missing key reads as -999, which no test expects, so it cannot pass for a stored level.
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
    // The trailing blanks are part of the event names: two after level_start, one after
    // level_finish. Comparisons here need the exact text.
    EXPECT_EQ(Events()[0].name, "level_start  ");
    EXPECT_EQ(Events()[0].params, expected);
    EXPECT_EQ(engine::Log::Lines().back(), expected);
    // Reads the file while the services are still open, so an event held back until shutdown would
    // not be found.
    EXPECT_NE(TempDirectory::Read(folder / "analytics.jsonl").find("level_start  "), std::string::npos) << "sent at once";
    EXPECT_EQ(engine::Application::targetFrameRate, 300);
}

TEST_F(LevelManagerTest, FinishingReportsTheLevelPlayedStoresAndLoadsTheNext) {
    StoreLevel(7);
    Open(1);
    LevelManager::LevelComplete();
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[1].name, "level_finish ");
    // The finish event still names level 7 although the store holds 8 by now: it reports the level
    // just played, not the one to come.
    EXPECT_NE(Events()[1].params->find("level_number7"), std::string::npos);
    EXPECT_EQ(Stored("Level"), 8);
    EXPECT_EQ(Stored("LevelPassed"), 8);
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().GetBuildIndex(), 2);
    // The new level begins with a play count of 1, and its scene name follows the scene that level
    // 8 maps to, build index 2.
    EXPECT_EQ(Events().back().params,
              R"({"event_Name":[{"name_event":"level_number8"},{"name_event":"level_name Sniper game8"},{"name_event":"level_count1"}]})");
}

// The store as the game's, noting at each write whether the finish event had gone out already.
class WitnessingStore : public engine::FileKeyValueStore {
public:
    using FileKeyValueStore::FileKeyValueStore;
    // Looks at the reported events before passing the write on, so it sees the state at the moment
    // of writing. Once true, the flag stays true for later writes.
    void SetAll(const Entries& values) override {
        for (const AnalyticsEvent& event : engine::Analytics::Current().Reported())
            finishReportedFirst = finishReportedFirst || event.name == "level_finish ";
        FileKeyValueStore::SetAll(values);
    }
    bool finishReportedFirst = false;
};

// A crash between the two costs the finish event, never the level: the counters go to disk first.
TEST_F(LevelManagerTest, TheNextLevelIsStoredBeforeTheFinishIsReported) {
    auto owned = std::make_unique<WitnessingStore>(folder / "store.json");
    // Taken before the pointer is moved away. The object itself stays where it is, so the
    // reference holds while this store is the current one.
    WitnessingStore& store = *owned;
    engine::KeyValueStore::Use(std::move(owned));
    StoreLevel(4);
    Open(2);
    LevelManager::LevelComplete();
    // The flag would also stay false if no finish were ever reported, so the checks below make
    // sure that level 5 was stored and that the event did go out.
    EXPECT_FALSE(store.finishReportedFirst);
    EXPECT_EQ(Stored("Level"), 5);
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[1].name, "level_finish ");
    EXPECT_NE(Events()[1].params->find("level_number4"), std::string::npos);
    EXPECT_NE(TempDirectory::Read(folder / "analytics.jsonl").find("level_finish "), std::string::npos);
}

TEST_F(LevelManagerTest, RestartingStoresNothingAndCountsTheReplay) {
    StoreLevel(2);
    Open(2);
    LevelManager::RestartLevel();
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().GetName(), "SniperGame");
    EXPECT_EQ(Stored("Level"), 2);
    // Both events are starts: a restart sends no finish, and the second start carries the play
    // count 2 for the same level.
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[1].name, "level_start  ");
    EXPECT_NE(Events()[1].params->find("level_count2"), std::string::npos);
}

// One way of leaving a level: the static LevelManager method to call and the time claims held at
// that moment, made in the order listed.
struct LeftSlowed {
    const char* name;
    void (*leave)();
    std::vector<std::pair<TimeClaim, float>> claims;
    friend void PrintTo(const LeftSlowed& c, std::ostream* out) { *out << c.name; }
};

class LevelLeftSlowedTest : public LevelManagerTest, public ::testing::WithParamInterface<LeftSlowed> {};

// No claim on the time reaches the level that comes next, however the level was left: the next
// one starts at normal speed, and a claim released there finds nothing of the old level beneath it.
TEST_P(LevelLeftSlowedTest, TheNextSceneStartsAtNormalSpeed) {
    Open(1);
    for (const auto& [claim, scale] : GetParam().claims) engine::TimeOwner::Claim(claim, scale);
    GetParam().leave();
    engine.Step();
    // The claims were made after the first start event. This check makes sure the level really was
    // left, since the speed checks alone say nothing about a scene change.
    EXPECT_EQ(Events().back().name, "level_start  ") << "a new level";
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime, 0.02f);
    for (const auto& [claim, scale] : GetParam().claims) EXPECT_EQ(engine::TimeOwner::ClaimOf(claim), std::nullopt);
    engine::TimeOwner::Claim(TimeClaim::Pause, 0.0f);
    engine::TimeOwner::Release(TimeClaim::Pause);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

// The last row holds three claims at once, 0.25, 0.2 and 0, so that dropping only the one in force
// would uncover another and fail.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelLeftSlowedTest,
    ::testing::Values(LeftSlowed{"restarted in a slow motion", &LevelManager::RestartLevel, {{TimeClaim::BulletCamera, 0.2f}}},
                      LeftSlowed{"finished in a slow motion", &LevelManager::LevelComplete, {{TimeClaim::BulletCamera, 0.2f}}},
                      LeftSlowed{"restarted with the toggle on", &LevelManager::RestartLevel, {{TimeClaim::SlowmoToggle, 0.25f}}},
                      LeftSlowed{"restarted from the pause in a slow motion with the toggle on", &LevelManager::RestartLevel,
                                 {{TimeClaim::SlowmoToggle, 0.25f}, {TimeClaim::BulletCamera, 0.2f}, {TimeClaim::Pause, 0.0f}}}),
    testing_support::CaseName());

// A damaged or hand-edited store still gives a level to play, and says once what it made of it;
// the top level is played again rather than wrapping round to a negative one.
TEST_F(LevelManagerTest, StoredLevelsAreReadWithinTheirRangeAndNeverWrap) {
    // A value that is no int, or lies below 1, is played as level 1 and so leads to 2. INT_MAX is
    // a valid level and leads to itself, because adding one would overflow.
    const struct {
        engine::KeyValueStore::Value stored;
        int played, next;
        const char* warning;  // empty: none
    } cases[] = {
        {INT_MAX, INT_MAX, INT_MAX, ""},
        {1e20f, 1, 2, "warning: store: 'Level' is 1e+20, not an int: read as 1"},
        {-5, 1, 2, "warning: store: 'Level' is -5, outside 1 to 2147483647: read as 1"},
        {0, 1, 2, "warning: store: 'Level' is 0, outside 1 to 2147483647: read as 1"},
        {std::string("7"), 1, 2, "warning: store: 'Level' is \"7\", not an int: read as 1"},
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(stored.played);
        engine::OpenLocalServices(folder.path);
        // LevelPassed is kept valid so that the one warning expected can only be about Level.
        // Writing both keys also replaces what the row before stored in the same folder.
        engine::KeyValueStore::Current().SetAll({{"Level", stored.stored}, {"LevelPassed", 1}});
        // Cleared before the scene opens, because the level is read then and the warnings counted
        // below must belong to this row alone.
        engine::Log::Clear();
        Open(1);
        Open(1);  // read again: told once
        EXPECT_EQ(LevelManager::_numberOfLevel, stored.played);
        std::vector<std::string> warnings;
        for (const std::string& line : engine::Log::Lines())
            if (line.starts_with("warning: ")) warnings.push_back(line);
        // Compares whole lists, so a second copy of the warning from the second Open fails as
        // surely as a missing one.
        EXPECT_EQ(warnings, std::string(stored.warning).empty() ? std::vector<std::string>{}
                                                                : std::vector<std::string>{stored.warning});
        LevelManager::LevelComplete();
        EXPECT_EQ(Stored("Level"), stored.next);
    }
}

}  // namespace
