#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RegisterRenderTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/enemies/Bullet.h"
#include "tests/game/support/ProjectWorldTest.h"

namespace {

using glm::vec3;

struct Shot {
    const char* name;
    const char* bullet;  // the template
    vec3 aim;
};

void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

// The shipped bullets fired from 2 units above a stretch of road 10 wide and 40 long.
class BulletTemplatesTest : public testing_support::ProjectWorldTest, public testing::WithParamInterface<Shot> {
protected:
    BulletTemplatesTest() {
        engine::RegisterCoreTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        RegisterGameTypes();
        FireEffects();
        Ground({0, -0.5f, 10}, {10, 1, 40});
    }
};

// Whether it hits the road and goes on as debris, bouncing off or lying there, or flies past the
// edge or at nothing, a bullet stays in sight a while and is then taken out of the physics world.
TEST_P(BulletTemplatesTest, ABulletIsInSightForAWhileAndGoneTwoSecondsAfterItIsFired) {
    auto& object = engine::Instantiate(*Load(GetParam().bullet));
    object.GetTransform().SetPosition({0, 2, 0});
    const auto& body = *object.GetComponent<engine::Rigidbody>();
    object.GetComponent<Bullet>()->Shoot(GetParam().aim, nullptr);
    engine.RunFor(1.9);
    EXPECT_TRUE(object.IsActiveInHierarchy());
    EXPECT_TRUE(body.IsSimulated());
    engine.RunFor(0.2);
    EXPECT_FALSE(object.IsActiveInHierarchy());
    EXPECT_FALSE(body.IsSimulated());
}

INSTANTIATE_TEST_SUITE_P(Shots, BulletTemplatesTest,
                         testing::Values(Shot{"PlayersAtTheRoad", "Bullet", {0, 0, 10}},
                                         Shot{"PlayersPastTheRoadsEdge", "Bullet", {20, 0, 10}},
                                         Shot{"BotsAtTheRoad", "cars/BotBullet", {1, 0, 15}},
                                         Shot{"BotsStraightAheadAtNothing", "cars/BotBullet", {0, 2, 50}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
