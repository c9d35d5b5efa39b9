/*
 * Checks the board that shows a level's open tasks as icons with a count and opens the finish when
 * all are met. A LevelLogik holds the tasks, the board reads them to update or hide its icons and
 * once a second to see whether all are done, and a SpawnManager supplies the finish template and
 * the point where it is placed. The board builds its icons on its first frame, so tests change the
 * tasks between creating the board and the first step. The last test loads the shipped board
 * instead of one built in code.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ProjectFiles.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Tasksvisualizator.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TemplateFixture.h"

namespace {

// A level's tasks, a spawner whose finish is a plain marker, and a board that builds itself on its
// first frame, as in the main game's HUD.
class TasksvisualizatorTest : public testing_support::EngineTest {
protected:
    TasksvisualizatorTest() {
        RegisterGameTypes();
        engine::RegisterUiTypes();
    }

    Tasksvisualizator& Board(int level) {
        // Set first, because the LevelLogik created next draws its tasks from this number.
        LevelManager::_numberOfLevel = level;
        logik = &Create("logik").AddComponent<LevelLogik>();
        spawner = &Create("spawner").AddComponent<SpawnManager>();
        spawner->winzone = templates.Write("Finish", R"({"name": "Finish"})");
        spawner->winzonePoint = &Create("Win Point").GetTransform();
        auto& object = Create("Board");
        object.SetActive(false);
        auto& board = object.AddComponent<Tasksvisualizator>();
        board.logik = logik;
        board.spawnManager = spawner;
        // Indexed by the number of the ObjectType, so the order here has to match the enum; the
        // first test looks the sprite up the same way.
        board.showSprites = {"task_citizen", "task_zombie", "task_marauder", "task_car"};
        // The label lies two levels below the icon, so the count has to be found by search and not
        // as a direct child.
        board.taskTemplate = templates.Write("Task", R"({"name": "Task", "components": [{"type": "Image"}],
            "children": [{"name": "Plate", "children": [{"name": "Count", "components": [{"type": "Label"}]}]}]})");
        object.SetActive(true);
        return board;
    }
    std::vector<engine::GameObject*> Icons(const Tasksvisualizator& board) const {
        std::vector<engine::GameObject*> icons;
        for (engine::Transform* child : board.GetTransform().GetChildren()) icons.push_back(&child->GetGameObject());
        return icons;
    }
    static const engine::Label& Count(const engine::GameObject& icon) { return *icon.GetComponentInChildren<engine::Label>(true); }
    // Copies of the finish placed at the spawner's point.
    int FinishCount() const {
        int count = 0;
        for (const engine::Transform* root : engine::ActiveScene().Roots())
            if (root->GetGameObject().name == "Win Point") count += root->GetChildCount();
        return count;
    }

    testing_support::TemplateFolder templates;
    LevelLogik* logik = nullptr;
    SpawnManager* spawner = nullptr;
};

TEST_F(TasksvisualizatorTest, TheFirstThreeLevelsShowOneIconNeedingTwo) {
    for (int level : {1, 2, 3}) {
        // Fixed seeds make the drawn kind repeatable, and several of them give the sprite check a
        // chance at different kinds.
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", seed " << seed);
            engine::Random::InitState(seed);
            Tasksvisualizator& board = Board(level);
            engine.Step();
            const auto icons = Icons(board);
            ASSERT_EQ(icons.size(), 1u);
            EXPECT_EQ(Count(*icons[0]).text, "2");
            const auto kind = static_cast<std::size_t>(logik->tasks[0]._objectType);
            EXPECT_EQ(icons[0]->GetComponent<engine::Image>()->sprite, board.showSprites[kind]);
            // Takes the whole round away, with a step to carry it out, so that the next board
            // finds only its own logic and spawner.
            for (auto* root : {&board.GetGameObject(), &logik->GetGameObject(), &spawner->GetGameObject()}) engine::Destroy(*root);
            engine.Step();
        }
    }
}

TEST_F(TasksvisualizatorTest, AnIconGoesAtTheSecondOfThreeKillsAndStaysGone) {
    Tasksvisualizator& board = Board(1);
    logik->tasks = {{ObjectType::Zombie, 2}};
    engine.Step();
    // The reference stays usable after the icon goes, because the icon is hidden and not
    // destroyed.
    engine::GameObject& icon = *Icons(board)[0];
    logik->ChangeNeeds(ObjectType::Zombie);
    engine.Step();
    EXPECT_EQ(Count(icon).text, "1");
    EXPECT_TRUE(icon.IsActiveSelf());
    logik->ChangeNeeds(ObjectType::Zombie);
    engine.Step();
    EXPECT_FALSE(icon.IsActiveSelf());
    // Takes the need to -1; the icon must not return for a count below zero.
    logik->ChangeNeeds(ObjectType::Zombie);
    engine.Step(3);
    EXPECT_FALSE(icon.IsActiveSelf());
}

// Checks run once a second from the board's first frame; the task is met half-way between the
// first two, so the second check sees it and the finish opens a second after that, only once.
TEST_F(TasksvisualizatorTest, TheFinishOpensOnceASecondAfterTheCheckThatSawEveryTaskMet) {
    Board(4);
    logik->tasks = {{ObjectType::Zombie, 1}, {ObjectType::Car, 1}};
    // The timeline from this first check: tasks met at 0.5 s, seen at 1 s, finish due at 2 s. The
    // two looks at 1.95 s and 2.05 s close in on it.
    engine.Step();
    logik->ChangeNeeds(ObjectType::Zombie);
    engine.RunFor(0.5);
    logik->ChangeNeeds(ObjectType::Car);
    engine.RunFor(1.45);  // 1.95 s after the first check
    EXPECT_EQ(FinishCount(), 0);
    EXPECT_NE(engine::FindObjectOfType<SpawnManager>(), nullptr);
    engine.RunFor(0.1);
    EXPECT_EQ(FinishCount(), 1);
    EXPECT_EQ(engine::FindObjectOfType<SpawnManager>(), nullptr);
    engine.RunFor(5.0);
    EXPECT_EQ(FinishCount(), 1);
}

TEST_F(TasksvisualizatorTest, ABoardWithoutAnIconTemplateSaysSoAndStaysEmpty) {
    Tasksvisualizator& board = Board(1);
    // No frame has run yet, so the board has built nothing and its template can still be taken
    // away.
    board.GetGameObject().SetActive(false);
    board.taskTemplate = {};
    board.GetGameObject().SetActive(true);
    engine.Step();
    EXPECT_TRUE(Icons(board).empty());
    ASSERT_FALSE(engine::Log::Lines().empty());
    EXPECT_NE(engine::Log::Lines().back().find("no taskTemplate"), std::string::npos);
}

// The board the main game's HUD holds, as shipped: its icon template and sprites fit the code.
TEST_F(TasksvisualizatorTest, TheShippedBoardShowsItsTasks) {
    engine::RegisterCoreTypes();
    probe::CurrentAssets shipped{std::filesystem::path(HORDE_SOURCE_DIR) / "assets"};
    ASSERT_FALSE(engine::ProjectFiles::ReadLayers(*shipped));
    LevelManager::_numberOfLevel = 1;
    logik = &Create("logik").AddComponent<LevelLogik>();
    std::shared_ptr<const engine::Template> loaded;
    ASSERT_EQ(shipped->Load("ui/TaskBoard", loaded), std::nullopt);
    engine::GameObject& object = engine::Instantiate(*loaded);
    // Has to be set before the first step, when the board reads the tasks to build its icons.
    object.GetComponent<Tasksvisualizator>()->logik = logik;
    engine.Step();
    const auto icons = Icons(*object.GetComponent<Tasksvisualizator>());
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(Count(*icons[0]).text, "2");
    EXPECT_FALSE(icons[0]->GetComponent<engine::Image>()->raycastTarget) << "the board never stands in the way of a shot";
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front();
}

}  // namespace
