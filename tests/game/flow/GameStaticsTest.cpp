/*
 * Fills the game's static fields with leftovers and checks what clears them. A scene load must
 * reset what belongs to one level, while GameStatics::ResetLaunch must also reset the level
 * numbers, the play count and the shop flag. Static fields outlive a test, so the fixture resets
 * them again when it is torn down.
 */
#include <array>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MultikillCounter.h"
#include "game/flow/ShopOpener.h"
#include "game/player/Crosshair.h"
#include "game/world/Obstacle.h"
#include "game/world/SpawnManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// Held as pointers so that Dirty and the check below walk the same list: a counter added here is
// both filled and checked.
constexpr std::array<std::int32_t*, 8> kSpawnCounters{
    &SpawnManager::spawnedCityzens, &SpawnManager::alivedCityzens, &SpawnManager::spawnedZombies,
    &SpawnManager::killedZombies,   &SpawnManager::spawndeCars,    &SpawnManager::killedCars,
    &SpawnManager::spawnedMarodeurs, &SpawnManager::killedMarodeurs};

// What a level leaves behind in the statics: counts, cars, a streak, a shake and a pointer held.
void Dirty() {
    for (std::int32_t* counter : kSpawnCounters) *counter = 7;
    SpawnManager::cars.emplace_back(nullptr);
    MultikillCounter::countOfKill = 3;
    Obstacle::shaking = true;
    Crosshair::_isMousePressed = true;
    LevelManager::countTimesPlayed = 2;
}

// Leaves countTimesPlayed out because the two callers expect different values: 2 kept after a
// scene load, 0 after a launch reset.
void ExpectALevelsStaticsFresh() {
    for (const std::int32_t* counter : kSpawnCounters) EXPECT_EQ(*counter, 0);
    EXPECT_TRUE(SpawnManager::cars.empty());
    EXPECT_EQ(MultikillCounter::countOfKill, 0);
    EXPECT_FALSE(Obstacle::shaking);
    EXPECT_FALSE(Crosshair::_isMousePressed);
}

class GameStaticsTest : public testing_support::EngineTest {
protected:
    GameStaticsTest() {
        RegisterGameTypes();
        engine.AddSystem<GameStatics>();
        auto loader = std::make_shared<engine::FunctionSceneLoader>();
        // The scene is empty, so no object in it can write a static and blur what the reset did.
        loader->Add("level", [](engine::Scene&) {});
        engine.Scenes().SetLoader(loader);
        engine.Scenes().SetBuildList({{0, "level", ""}});
    }
    ~GameStaticsTest() override { GameStatics::ResetLaunch(); }
};

// A level loaded (a restart as much as the next level) starts from nothing; the play count that a
// restart carries on stays for LevelManager.
TEST_F(GameStaticsTest, ALoadedSceneStartsWithTheStaticsOfALevelAfresh) {
    Dirty();
    engine.Scenes().LoadScene(0);
    engine.Step();
    ExpectALevelsStaticsFresh();
    EXPECT_EQ(LevelManager::countTimesPlayed, 2);
}

TEST_F(GameStaticsTest, ALaunchStartsEveryCounterAfresh) {
    Dirty();
    // Both start away from 1, the value the reset must bring back, so an untouched field fails the
    // test.
    LevelManager::_numberOfLevel = LevelManager::_passedLevel = 9;
    ShopOpener::openOnArrival = true;
    GameStatics::ResetLaunch();
    EXPECT_FALSE(ShopOpener::openOnArrival);
    ExpectALevelsStaticsFresh();
    EXPECT_EQ(LevelManager::countTimesPlayed, 0);
    EXPECT_EQ(LevelManager::_numberOfLevel, 1);
    EXPECT_EQ(LevelManager::_passedLevel, 1);
}

}  // namespace
