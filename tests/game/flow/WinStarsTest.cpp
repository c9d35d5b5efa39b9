#include <string>

#include <gtest/gtest.h>

#include "engine/services/LocalServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/BestStars.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/flow/WinStars.h"
#include "game/player/PlayerTruck.h"
#include "game/player/TruckHealthBar.h"
#include "game/world/SpawnManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"
#include "tests/game/support/CaseName.h"

namespace {

// A win panel's stars, with the truck whose budget they rate and the level's one task.
class WinStarsTest : public testing_support::EngineTest {
protected:
    WinStarsTest() {
        RegisterGameTypes();
        engine::OpenLocalServices(folder.path);
        engine.AddSystem<engine::TweenSystem>();
        GameStatics::ResetLaunch();
        LevelManager::_numberOfLevel = 4;
        auto& truckObject = Create("truck");
        truckObject.SetActive(false);
        truck = &truckObject.AddComponent<PlayerTruck>();
        truck->shootsToKill = 30;
        bar = &Create("bar").AddComponent<TruckHealthBar>();
        bar->truck = truck;
        logik = &Create("logik").AddComponent<LevelLogik>();
        panel = &Create("panel");
        panel->SetActive(false);
        stars = &panel->AddComponent<WinStars>();
        stars->health = bar;
        stars->logik = logik;
        engine.Step();  // the bar takes the level's budget
    }
    // The panel opening on a win after `hits` of the budget of 30 and with the task met or not.
    int Win(StarRule rule, int hits, bool taskMet) {
        stars->rule = rule;
        truck->shootsToKill -= hits;
        if (taskMet)
            for (LevelTasks& task : logik->tasks) task._needToKill = 0;
        engine.Step();
        panel->SetActive(true);
        return BestStars::Of(LevelManager::_numberOfLevel);
    }

    TempDirectory folder;
    PlayerTruck* truck;
    TruckHealthBar* bar;
    LevelLogik* logik;
    engine::GameObject* panel;
    WinStars* stars;
};

struct StarCase {
    const char* name;
    StarRule rule;
    int hits;  // of a budget of 30
    bool taskMet;
    int saved, spawned;
    int stars;
};

class StarRuleTest : public WinStarsTest, public testing::WithParamInterface<StarCase> {};

TEST_P(StarRuleTest, RatesTheWinByItsKind) {
    const StarCase& win = GetParam();
    SpawnManager::alivedCityzens = win.saved;
    SpawnManager::spawnedCityzens = win.spawned;
    EXPECT_EQ(Win(win.rule, win.hits, win.taskMet), win.stars);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StarRuleTest,
    testing::Values(
        // The street: one for the tasks, one more at a third of the budget left, one at two thirds.
        StarCase{"StreetUntouched", StarRule::Street, 0, true, 0, 0, 3},
        StarCase{"StreetTwoThirdsLeft", StarRule::Street, 10, true, 0, 0, 3},
        StarCase{"StreetJustUnderTwoThirds", StarRule::Street, 11, true, 0, 0, 2},
        StarCase{"StreetAThirdLeft", StarRule::Street, 20, true, 0, 0, 2},
        StarCase{"StreetJustUnderAThird", StarRule::Street, 21, true, 0, 0, 1},
        StarCase{"StreetOneHitLeft", StarRule::Street, 29, true, 0, 0, 1},
        StarCase{"StreetBurntBelowNothing", StarRule::Street, 40, true, 0, 0, 1},
        StarCase{"StreetTasksUnmet", StarRule::Street, 0, false, 0, 0, 1},
        // The boss: the budget alone; its tasks play no part.
        StarCase{"BossUntouched", StarRule::Boss, 0, false, 1, 1, 3},
        StarCase{"BossHalfLeft", StarRule::Boss, 15, false, 1, 1, 2},
        StarCase{"BossOneHitLeft", StarRule::Boss, 29, false, 1, 1, 1},
        // The sniper: every citizen three, at least half two, and still one for saving none.
        StarCase{"SniperAllSaved", StarRule::Sniper, 29, false, 5, 5, 3},
        StarCase{"SniperFourOfFive", StarRule::Sniper, 0, false, 4, 5, 2},
        StarCase{"SniperHalf", StarRule::Sniper, 0, false, 2, 4, 2},
        StarCase{"SniperUnderHalf", StarRule::Sniper, 0, false, 2, 5, 1},
        StarCase{"SniperNoneSaved", StarRule::Sniper, 0, false, 0, 5, 1}),
    testing_support::CaseName());

TEST_F(WinStarsTest, AWorseWinKeepsTheBestButShowsItsOwnStars) {
    BestStars::Keep(4, 3);
    EXPECT_EQ(Win(StarRule::Street, 25, true), 3);
    EXPECT_EQ(stars->Rate(), 1);
}

// The finish takes the truck away before the panel opens: the rating is of the budget it came
// home with.
TEST_F(WinStarsTest, RatesTheBudgetTheTruckCameHomeWith) {
    truck->shootsToKill = 12;
    engine.Step();
    engine::Destroy(*truck);
    engine.Step();
    stars->rule = StarRule::Boss;
    panel->SetActive(true);
    EXPECT_EQ(BestStars::Of(4), 2);
}

}  // namespace
