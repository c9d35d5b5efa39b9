/*
 * Checks the rules that turn a level number into a scene, a board of tasks and the text of an
 * analytics event. Most tests set the static fields of LevelManager directly and then build a
 * LevelLogik, which draws its tasks at random as it is added. Random results are judged over many
 * draws. The last tests replace the drawn tasks with fixed ones to check saving, loading and
 * counting down.
 */
#include <climits>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "game/RegisterGameTypes.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace {

// The task counts are the smallest and largest board that must turn up over many draws, not limits
// for a single one.
struct LevelCase {
    int level;
    int buildIndex;
    int fewestTasks, mostTasks;
    friend void PrintTo(const LevelCase& c, std::ostream* out) { *out << "level " << c.level; }
};

class LevelTable : public testing_support::EngineTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    LevelTable() { RegisterGameTypes(); }
};

TEST_P(LevelTable, PicksTheSceneAndTheNumberOfTasks) {
    const LevelCase c = GetParam();
    EXPECT_EQ(LevelManager::SceneForLevel(c.level), c.buildIndex);
    LevelManager::_numberOfLevel = c.level;
    std::set<int> counts;
    // The size of a board is random, so both ends of its range have to appear somewhere in the 200
    // draws.
    for (int draw = 0; draw < 200; ++draw) {
        auto& logik = Create("logik").AddComponent<LevelLogik>();
        counts.insert(static_cast<int>(logik.tasks.size()));
        std::set<ObjectType> kinds;
        for (const LevelTasks& task : logik.tasks) {
            EXPECT_EQ(task._needToKill, 2);
            kinds.insert(task._objectType);
        }
        // A set drops duplicates, so a kind drawn twice makes it smaller than the task list.
        EXPECT_EQ(kinds.size(), logik.tasks.size()) << "the kinds of one board are distinct";
    }
    // The set is sorted: its first element is the smallest board seen and its last the largest.
    EXPECT_EQ(*counts.begin(), c.fewestTasks);
    EXPECT_EQ(*counts.rbegin(), c.mostTasks);
}

// Scenes repeat every six levels as 1, 2, 3, 2, 1, 3, and the cycle runs on below 1: level 0
// matches 6, -1 matches 5 and INT_MIN matches 4. INT_MAX is 6 * 357913941 + 1 and matches 1. From
// level 4 on, the largest board equals the scene's build index; levels up to 3, including those
// below 1, get one task.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTable,
                         ::testing::Values(LevelCase{1, 1, 1, 1}, LevelCase{2, 2, 1, 1}, LevelCase{3, 3, 1, 1},
                                           LevelCase{4, 2, 1, 2}, LevelCase{5, 1, 1, 1}, LevelCase{6, 3, 1, 3},
                                           LevelCase{7, 1, 1, 1}, LevelCase{8, 2, 1, 2}, LevelCase{9, 3, 1, 3},
                                           LevelCase{10, 2, 1, 2}, LevelCase{11, 1, 1, 1}, LevelCase{12, 3, 1, 3},
                                           LevelCase{0, 3, 1, 1}, LevelCase{-1, 1, 1, 1},
                                           LevelCase{INT_MAX, 1, 1, 1}, LevelCase{INT_MIN, 2, 1, 1}));

class TaskDraw : public testing_support::EngineTest {
protected:
    TaskDraw() { RegisterGameTypes(); }
};

// A board's first task is of any of the four kinds, each about as often as the others.
TEST_F(TaskDraw, EveryKindOfTargetIsDrawnAboutEquallyOften) {
    LevelManager::_numberOfLevel = 1;
    std::map<ObjectType, int> drawn;
    constexpr int kBoards = 800;
    for (int board = 0; board < kBoards; ++board)
        ++drawn[Create("logik").AddComponent<LevelLogik>().tasks.at(0)._objectType];
    for (ObjectType kind : {ObjectType::Cityzen, ObjectType::Zombie, ObjectType::Marodeur, ObjectType::Car}) {
        // 800 boards over four kinds give 200 each on average, and 141 to 259 pass. That is almost
        // five standard deviations either way, so chance alone hardly ever fails it. A kind never
        // drawn reads as 0 from the map and fails here.
        EXPECT_GT(drawn[kind], kBoards / 4 - 60) << static_cast<int>(kind);
        EXPECT_LT(drawn[kind], kBoards / 4 + 60) << static_cast<int>(kind);
    }
}

TEST(LevelCounters, StayAtTheTopOfA32BitCounter) {
    EXPECT_EQ(LevelManager::Next(7), 8);
    // The top value stays put, since INT_MAX + 1 would overflow a signed int. The same level is
    // then played again, in scene 1.
    EXPECT_EQ(LevelManager::Next(INT_MAX), INT_MAX);
    EXPECT_EQ(LevelManager::SceneForLevel(LevelManager::Next(INT_MAX)), 1);
}

struct ParametersCase {
    int passedLevel, played, buildIndex;
    const char* json;
    friend void PrintTo(const ParametersCase& c, std::ostream* out) { *out << "scene " << c.buildIndex; }
};

class EventParameters : public ::testing::TestWithParam<ParametersCase> {};

TEST_P(EventParameters, AreSerialisedCharacterForCharacter) {
    LevelManager::_passedLevel = GetParam().passedLevel;
    LevelManager::countTimesPlayed = GetParam().played;
    EXPECT_EQ(LevelManager::EventParameters(GetParam().buildIndex), GetParam().json);
}

// Build index 7 has no scene name. Its event keeps all three entries, but the name and the count
// are left blank while the level number is still given.
INSTANTIATE_TEST_SUITE_P(
    Table, EventParameters,
    ::testing::Values(
        ParametersCase{7, 1, 2,
                       R"({"event_Name":[{"name_event":"level_number7"},{"name_event":"level_name Sniper game7"},{"name_event":"level_count1"}]})"},
        ParametersCase{1, 1, 1,
                       R"({"event_Name":[{"name_event":"level_number1"},{"name_event":"level_name Main game1"},{"name_event":"level_count1"}]})"},
        ParametersCase{3, 2, 3,
                       R"({"event_Name":[{"name_event":"level_number3"},{"name_event":"level_name Boss game3"},{"name_event":"level_count2"}]})"},
        ParametersCase{4, 1, 7, R"({"event_Name":[{"name_event":"level_number4"},{"name_event":""},{"name_event":""}]})"}));

class LevelLogikTest : public testing_support::EngineTest {
protected:
    LevelLogikTest() {
        RegisterGameTypes();
        LevelManager::_numberOfLevel = 1;
    }
    // Overwrites the tasks drawn when the component was added, so a test knows exactly what is on
    // the board.
    LevelLogik& Board(std::vector<LevelTasks> tasks) {
        auto& logik = Create("logik").AddComponent<LevelLogik>();
        logik.tasks = std::move(tasks);
        return logik;
    }
};

// The board as dumps write it and scene data reads it: every task comes back as it was.
TEST_F(LevelLogikTest, ABoardWrittenOutAndReadBackKeepsEveryTask) {
    // The count of -1 is here because a task can fall below zero in play, and such a board must
    // survive the round trip too.
    const LevelLogik& written = Board({{ObjectType::Car, 1}, {ObjectType::Marodeur, -1}, {ObjectType::Zombie, 5}});
    const engine::FieldInfo* tasks = engine::TypeRegistry::Instance().Find<LevelLogik>()->FindField("tasks");
    ASSERT_NE(tasks, nullptr);
    const engine::Json data = tasks->save(written, engine::SaveContext{});

    LevelLogik& read = Board({});
    engine::LoadContext context;
    ASSERT_EQ(tasks->load(read, data, context), std::nullopt) << data.dump();
    // Stops the test on a wrong size, since the loop below would otherwise index past the end.
    ASSERT_EQ(read.tasks.size(), 3u) << data.dump();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.tasks[i]._objectType, written.tasks[i]._objectType) << data.dump();
        EXPECT_EQ(read.tasks[i]._needToKill, written.tasks[i]._needToKill) << data.dump();
    }
}

TEST_F(LevelLogikTest, ChangeNeedsFallsBelowZeroAndLeavesOtherKindsAlone) {
    LevelLogik& logik = Board({{ObjectType::Zombie, 2}, {ObjectType::Marodeur, 2}});
    // Three kills against a need of 2 leave -1. The count is not held at 0, and IsEmpty must
    // therefore accept negative values as done.
    for (int kill = 0; kill < 3; ++kill) logik.ChangeNeeds(ObjectType::Zombie);
    EXPECT_EQ(logik.tasks[0]._needToKill, -1);
    EXPECT_TRUE(logik.tasks[0].IsEmpty());
    EXPECT_EQ(logik.tasks[1]._needToKill, 2);
    logik.ChangeNeeds(ObjectType::Marodeur);
    EXPECT_EQ(logik.tasks[0]._needToKill, -1);
    EXPECT_EQ(logik.tasks[1]._needToKill, 1);
}

}  // namespace
