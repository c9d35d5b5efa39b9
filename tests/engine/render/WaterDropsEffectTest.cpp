/*
 * Checks how drops on the lens age, run out and replace one another, by adding them to the effect
 * and stepping the engine.
 */
#include <gtest/gtest.h>

#include "engine/render/WaterDropsEffect.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::WaterDropsEffect;

class WaterDropsEffectTest : public testing_support::EngineTest {
protected:
    WaterDropsEffect& effect = Create("Camera").AddComponent<WaterDropsEffect>();
};

TEST_F(WaterDropsEffectTest, ADropDriesOverItsDurationThenGoes) {
    effect.AddDrop({100, 200}, 1.0f, 40.0f);
    engine.RunFor(0.5);
    ASSERT_EQ(effect.GetDrops().size(), 1u);
    // Wetness falls evenly: half of a 1 s duration leaves 0.5. The tolerance covers about one
    // frame of 1/60 s.
    EXPECT_NEAR(WaterDropsEffect::Wetness(effect.GetDrops().front()), 0.5f, 0.02f);
    engine.RunFor(0.55);
    EXPECT_TRUE(effect.GetDrops().empty());
}

TEST_F(WaterDropsEffectTest, TheOldestDropGivesWayAndEmptyDropsAreIgnored) {
    for (int i = 0; i < WaterDropsEffect::kMaxDrops + 3; ++i) effect.AddDrop({static_cast<float>(i), 0}, 5.0f, 10.0f);
    effect.AddDrop({0, 0}, 0.0f, 10.0f);
    effect.AddDrop({0, 0}, 1.0f, 0.0f);
    ASSERT_EQ(effect.GetDrops().size(), static_cast<std::size_t>(WaterDropsEffect::kMaxDrops));
    // Three drops too many push out those at x = 0, 1 and 2. The two empty ones must not push out
    // any more, or the front would be at x = 5.
    EXPECT_EQ(effect.GetDrops().front().screenPoint.x, 3.0f);
}

}  // namespace
