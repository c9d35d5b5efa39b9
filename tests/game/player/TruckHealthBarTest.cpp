#include <gtest/gtest.h>

#include "engine/services/Haptics.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/player/LowHealthWarning.h"
#include "game/player/PlayerTruck.h"
#include "game/player/TruckHealthBar.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

// The bar over a truck whose budget the test sets, and the warning that watches the bar.
class TruckHealthBarTest : public testing_support::EngineTest {
protected:
    TruckHealthBarTest() {
        RegisterGameTypes();
        engine::OpenLocalServices(folder.path);
        engine.AddSystem<engine::TweenSystem>();
        auto& truckObject = Create("truck");
        truckObject.SetActive(false);  // only its budget takes part
        truck = &truckObject.AddComponent<PlayerTruck>();
        truck->shootsToKill = 32;
        auto& barObject = Create("bar");
        bar = &barObject.AddComponent<TruckHealthBar>();
        bar->truck = truck;
        fill = &Create("fill", &barObject.GetTransform()).AddComponent<engine::Image>();
        bar->fill = fill;
        warning = &Create("warning").AddComponent<LowHealthWarning>();
        warning->bar = bar;
        auto& glow = Create("vignette");
        glow.SetActive(false);
        warning->vignette = &glow.AddComponent<engine::Image>();
        engine.Step();
    }
    void Budget(int budget) {
        truck->shootsToKill = budget;
        engine.Step();
    }
    bool Warned() const { return warning->vignette->GetGameObject().IsActiveSelf(); }
    static int Warnings() {
        int count = 0;
        for (const engine::HapticRequest& request : engine::Haptics::Current().Requests())
            count += request.type == engine::HapticType::Warning;
        return count;
    }

    TempDirectory folder;
    PlayerTruck* truck;
    TruckHealthBar* bar;
    engine::Image* fill;
    LowHealthWarning* warning;
};

TEST_F(TruckHealthBarTest, TheWarningComesOnlyBelowAQuarterAndOnce) {
    Budget(8);  // a quarter exactly
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    EXPECT_FALSE(Warned());
    Budget(7);
    EXPECT_TRUE(Warned());
    Budget(3);
    Budget(-2);  // burnt below nothing: an empty bar, still warning
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_TRUE(Warned());
    EXPECT_EQ(Warnings(), 1) << "one buzz as the warning starts, not one a hit";
}

TEST_F(TruckHealthBarTest, ABudgetBackAboveAQuarterEndsTheWarning) {
    Budget(5);
    ASSERT_TRUE(Warned());
    Budget(20);
    EXPECT_FALSE(Warned());
    Budget(4);
    EXPECT_TRUE(Warned());
    EXPECT_EQ(Warnings(), 2);
}

// Armour fitted on the level's first frame, after the bar took its budget: the fuller budget is the
// full bar, and the warning's quarter is of it.
TEST_F(TruckHealthBarTest, ABudgetRaisedAsTheLevelStartsIsTheFullBar) {
    Budget(40);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    Budget(30);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
    Budget(10);
    EXPECT_FALSE(Warned());
    Budget(9);
    EXPECT_TRUE(Warned());
}

}  // namespace
