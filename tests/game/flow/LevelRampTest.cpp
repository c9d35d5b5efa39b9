#include <gtest/gtest.h>

#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"
#include "game/enemies/BossController.h"
#include "game/flow/BossHealthRamp.h"
#include "game/flow/HitBudgetRamp.h"
#include "game/flow/LevelCurve.h"
#include "game/flow/LevelGate.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerTruck.h"
#include "tests/support/EngineFixture.h"

namespace {

class LevelRampTest : public testing_support::EngineTest {
protected:
    LevelRampTest() { RegisterGameTypes(); }
    ~LevelRampTest() override { GameStatics::ResetLaunch(); }

    // A component set up while its object is inactive, so that it wakes when the object is shown.
    template <typename T, typename Setup>
    T& Dormant(const std::string& name, Setup setup) {
        engine::GameObject& object = Create(name);
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        setup(component);
        return component;
    }
};

// The curve starts at its first value, moves evenly and stays at its last from its last level on.
TEST(LevelCurve, MovesEvenlyFromFirstToLastAndStaysThere) {
    const LevelCurve curve{45.0, 15.0, 25};
    const struct {
        int level;
        double value;
    } cases[] = {{1, 45.0}, {13, 30.0}, {25, 15.0}, {26, 15.0}, {1000, 15.0}, {0, 45.0}, {-3, 45.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(curve.At(c.level), c.value) << "level " << c.level;
    EXPECT_DOUBLE_EQ((LevelCurve{7.0, 3.0, 1}.At(1)), 3.0) << "a curve ending at level 1 is its last value throughout";
}

// An object gated to a later level is gone from earlier ones, before it can act; from its level on
// it stays.
TEST_F(LevelRampTest, AGatedObjectIsSwitchedOffBelowItsLevel) {
    for (const int level : {1, 6, 7, 30}) {
        LevelManager::_numberOfLevel = level;
        LevelGate& gate = Dormant<LevelGate>("Gated", [](LevelGate& g) { g.fromLevel = 7; });
        gate.GetGameObject().SetActive(true);
        EXPECT_EQ(gate.GetGameObject().IsActiveSelf(), level >= 7) << "level " << level;
    }
}

// The truck's budget of the level, rounded to whole hits, is what the truck starts with.
TEST_F(LevelRampTest, TheTruckStartsWithTheBudgetOfItsLevel) {
    for (const auto& [level, budget] : {std::pair{1, 45}, std::pair{2, 44}, std::pair{13, 30}, std::pair{29, 15}}) {
        LevelManager::_numberOfLevel = level;
        PlayerTruck& truck = Create("Truck").AddComponent<PlayerTruck>();
        Dormant<HitBudgetRamp>("Ramp", [&](HitBudgetRamp& ramp) {
            ramp.truck = &truck;
            ramp.first = 45;
            ramp.last = 15;
            ramp.lastLevel = 25;
        }).GetGameObject().SetActive(true);
        EXPECT_EQ(truck.shootsToKill, budget) << "level " << level;
    }
}

// The boss's health is the level's.
TEST_F(LevelRampTest, TheBossStartsWithTheHealthOfItsLevel) {
    LevelManager::_numberOfLevel = 14;
    BossController& boss = Dormant<BossController>("Boss", [](BossController&) {});
    Dormant<BossHealthRamp>("Ramp", [&](BossHealthRamp& ramp) {
        ramp.boss = &boss;
        ramp.first = 160.0f;
        ramp.last = 250.0f;
        ramp.lastLevel = 27;
    }).GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(boss.health, 205.0f);
}

}  // namespace
