/*
 * Checks what a kill, a burning or a rescue adds to four separate tallies: the kill streak, the
 * level's tasks, the kill statistics and the object's own life state. Each test makes a target of
 * one kind, calls DisableObj or SaveCityzen on it and compares the tallies, then in some cases
 * runs engine time to see whether the delayed switch-off happens. The streak and statistics are
 * statics, whereas the tasks belong to the LevelLogik that the fixture creates.
 */
#include <gtest/gtest.h>

#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MultikillCounter.h"
#include "game/world/SetupedCar.h"
#include "game/world/SetupedObject.h"
#include "game/world/SpawnManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// A level with one task of each kind, so every count shows up.
class SetupedObjectTest : public testing_support::EngineTest {
protected:
    SetupedObjectTest() {
        RegisterGameTypes();
        // Static counters outlive the objects of a test, and the expectations below count from
        // zero, so each test needs a fresh start.
        GameStatics::ResetLaunch();
        Create("spawner").AddComponent<SpawnManager>();
        logik = &Create("logik").AddComponent<LevelLogik>();
        logik->tasks = {{ObjectType::Zombie, 2}, {ObjectType::Marodeur, 2}, {ObjectType::Car, 2}, {ObjectType::Cityzen, 2}};
    }

    // Looks up the level's logic explicitly, which is why the spawner and the logic must exist
    // before a target is made.
    template <class T = SetupedObject>
    T& Target(ObjectType type) {
        auto& target = Create("target").AddComponent<T>();
        target._objectType = type;
        target.GetLogikComponent();
        return target;
    }
    // Zero also comes back for a kind that has no task, so a finished task and a removed one read
    // alike.
    int Needs(ObjectType type) const {
        for (const auto& task : logik->tasks)
            if (task._objectType == type) return task._needToKill;
        return 0;
    }

    LevelLogik* logik;
};

TEST_F(SetupedObjectTest, AZombieKilledTwiceCountsTheStreakAndTaskTwiceButTheStatisticOnce) {
    SetupedObject& zombie = Target(ObjectType::Zombie);
    zombie.DisableObj(3.0f);
    engine.RunFor(1.0);
    zombie.DisableObj(3.0f);
    EXPECT_EQ(MultikillCounter::countOfKill, 2);
    EXPECT_EQ(Needs(ObjectType::Zombie), 0);
    EXPECT_EQ(SpawnManager::killedZombies, 1);
    // The clock reads 1.0 + 1.9 = 2.9 s here and 3.1 s after the next run. A wait restarted by the
    // second call would last until 4.0 s, so the object going off by 3.1 s shows that the first
    // wait still holds.
    engine.RunFor(1.9);
    EXPECT_TRUE(zombie.GetGameObject().IsActiveSelf());
    engine.RunFor(0.2);  // 3 s after the first call
    EXPECT_FALSE(zombie.GetGameObject().IsActiveSelf());
}

TEST_F(SetupedObjectTest, ACitizenCountsNothingButDiesAndDisappears) {
    SetupedObject& citizen = Target(ObjectType::Cityzen);
    citizen.DisableObj(2.0f);
    EXPECT_EQ(MultikillCounter::countOfKill, 0);
    EXPECT_EQ(Needs(ObjectType::Cityzen), 2);
    EXPECT_EQ(citizen._aliveState, AliveState::Dead);
    engine.RunFor(2.05);
    EXPECT_FALSE(citizen.GetGameObject().IsActiveSelf());
}

TEST_F(SetupedObjectTest, SetOnFireThenDisableObjCountsTheTaskButNotTheStatistic) {
    SetupedObject& zombie = Target(ObjectType::Zombie);
    zombie.fireTemplate = &Create("fire", &zombie.GetTransform());
    zombie.fireTemplate->SetActive(false);
    zombie.SetOnFire();
    EXPECT_TRUE(zombie.fireTemplate->IsActiveSelf());
    zombie.DisableObj(3.0f);
    // Read after both calls, so a count made by the burning as well would show up here as 2.
    EXPECT_EQ(MultikillCounter::countOfKill, 1);
    EXPECT_EQ(Needs(ObjectType::Zombie), 1);
    EXPECT_EQ(SpawnManager::killedZombies, 0);
}

TEST_F(SetupedObjectTest, ACarCountsForTheStreakAndItsTaskOnly) {
    auto& car = Target<Cars::Car>(ObjectType::Car);
    car.DisableObj(7.0f);
    EXPECT_EQ(MultikillCounter::countOfKill, 1);
    EXPECT_EQ(Needs(ObjectType::Car), 1);
    EXPECT_EQ(SpawnManager::killedZombies + SpawnManager::killedMarodeurs, 0);
}

TEST_F(SetupedObjectTest, AMarauderCountsAsAMarauder) {
    Target(ObjectType::Marodeur).DisableObj(3.0f);
    EXPECT_EQ(SpawnManager::killedMarodeurs, 1);
    EXPECT_EQ(Needs(ObjectType::Marodeur), 1);
}

TEST_F(SetupedObjectTest, AnObjectDeactivatedDuringItsWaitStaysDeactivated) {
    SetupedObject& zombie = Target(ObjectType::Zombie);
    zombie.DisableObj(3.0f);
    zombie.GetGameObject().SetActive(false);
    EXPECT_EQ(zombie.RunningRoutineCount(), 0);  // deactivation ends the wait
    // Outlasts the 3 s wait, so a routine that had survived the deactivation would have finished
    // by now.
    engine.RunFor(4.0);
    EXPECT_FALSE(zombie.GetGameObject().IsActiveSelf());
}

TEST_F(SetupedObjectTest, DisableObjOnAnInactiveObjectCountsButSchedulesNothing) {
    SetupedObject& zombie = Target(ObjectType::Zombie);
    zombie.GetGameObject().SetActive(false);
    zombie.DisableObj(3.0f);
    // The kill is counted at once, without waiting for a routine, so an inactive object loses only
    // the delayed switch-off.
    EXPECT_EQ(SpawnManager::killedZombies, 1);
    EXPECT_EQ(zombie.RunningRoutineCount(), 0);
}

TEST_F(SetupedObjectTest, SavingACitizenCountsItsTask) {
    Target(ObjectType::Cityzen).SaveCityzen();
    EXPECT_EQ(Needs(ObjectType::Cityzen), 1);
}

}  // namespace

namespace {

// A rider killed with its wrecked car may never have been switched on, so it never looked up the
// level's logic; its death still counts for the tasks.
TEST_F(SetupedObjectTest, ATargetKilledBeforeItWasEverSwitchedOnStillCountsForTheTasks) {
    // Built by hand because Target would look up the logic itself and hide the case under test.
    engine::GameObject& rider = Create("rider");
    rider.SetActive(false);
    auto& target = rider.AddComponent<SetupedObject>();
    target._objectType = ObjectType::Marodeur;
    target.DisableObj(3.0f);
    EXPECT_EQ(Needs(ObjectType::Marodeur), 1);
    EXPECT_EQ(SpawnManager::killedMarodeurs, 1);
}

}  // namespace
