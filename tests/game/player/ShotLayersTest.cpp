#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Layers.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/reflect/Codec.h"

namespace {

// Which of the project's layers meet, as the player's shots rely on it.
class ShotLayersTest : public testing::Test {
protected:
    ShotLayersTest() {
        std::ifstream in(std::string(HORDE_SOURCE_DIR) + "/assets/layers.json");
        const engine::Json names = engine::Json::parse(in).at("layers");
        for (int layer = 0; layer < static_cast<int>(names.size()); ++layer) engine::Layers::SetName(layer, names[layer]);
        EXPECT_EQ(engine::AssetDatabase::Current().ReadFile(std::string(HORDE_SOURCE_DIR) + "/assets/physics.json",
                                                            std::bind_front(&engine::LayerCollisionMatrix::Read, &matrix)),
                  std::nullopt);
    }
    ~ShotLayersTest() override { engine::Layers::ResetNames(); }

    bool Meet(const std::string& a, const std::string& b) const {
        const auto first = engine::Layers::FromName(a);
        const auto second = engine::Layers::FromName(b);
        EXPECT_TRUE(first && second) << a << " or " << b << " is not a layer";
        return first && second && matrix.Collides(*first, *second);
    }

    void ExpectMeetsOnly(const std::string& layer, const std::string& partner) const {
        for (int other = 0; other < engine::Layers::kCount; ++other) {
            const std::string& name = engine::Layers::Name(other);
            if (name.empty()) continue;
            EXPECT_EQ(Meet(layer, name), name == partner) << layer << " and " << name;
        }
    }

    engine::LayerCollisionMatrix matrix;
};

TEST_F(ShotLayersTest, BulletsReachHitBoxesTheGroundAndPropsButNeverTheTruck) {
    EXPECT_TRUE(Meet("Bullet", "HitBox"));
    EXPECT_TRUE(Meet("Bullet", "Ground"));
    EXPECT_TRUE(Meet("Bullet", "Prop"));
    EXPECT_FALSE(Meet("Bullet", "Player"));
    EXPECT_FALSE(Meet("Bullet", "Bullet")) << "nor each other, nor the spent ones lying about";
}

// A zombie's capsule is moved by its agent, not by physics: meeting the truck's body it would shove
// the truck off the road, so the truck drives through zombies (their hit boxes take the shots).
TEST_F(ShotLayersTest, TheTruckDrivesThroughZombies) { EXPECT_FALSE(Meet("Enemy", "Player")); }

TEST_F(ShotLayersTest, HitBoxesMeetOnlyBullets) { ExpectMeetsOnly("HitBox", "Bullet"); }

// The road's zones and activation triggers are for the truck alone, so that no bullet, limb or
// zombie walking by sets one off.
TEST_F(ShotLayersTest, ZonesMeetOnlyTheTruck) { ExpectMeetsOnly("Zone", "Player"); }

// A bot on a car fires from among its own car's riders, past the other car and the zombies.
TEST_F(ShotLayersTest, EnemyBulletsMeetOnlyTheTruckAndTheGround) {
    for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
        const std::string& name = engine::Layers::Name(layer);
        if (name.empty()) continue;
        EXPECT_EQ(Meet("EnemyBullet", name), name == "Player" || name == "Ground") << name;
    }
}

}  // namespace
