/*
 * Drives the project's own car templates against its own truck on a simulated road and checks what
 * comes of it over many seconds of play, rather than testing components one at a time. The fixture
 * registers the types, lays the road and places the truck; after that, SendCar() releases a car
 * and Shoot() fires at it. Tests move time on with RunFor() and read the outcome from transforms,
 * the truck's remaining budget and SpawnManager's static counters. The parameterised tests run
 * once per side of the road, mirrored by a factor of +1 or -1.
 */
#include <functional>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectPath.h"
#include "engine/assets/ProjectFiles.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/RegisterTweenTypes.h"
#include "engine/tween/TweenSystem.h"
#include "engine/vehicle/AiDriver.h"
#include "engine/vehicle/RegisterVehicleTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/MaroderController.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerTruck.h"
#include "game/world/CarCollision.h"
#include "game/world/SpawnManager.h"
#include "game/world/SpawnZone.h"
#include "tests/game/support/ProjectWorldTest.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using glm::vec3;

// Hits lower the truck's budget, so kBudget minus what is left measures how much the truck has
// taken.
constexpr int kBudget = 1000;

// The name does two jobs: it completes the template path, as in "cars/Right", and it becomes the
// suffix of the test's name. It must therefore match an asset and hold only characters GoogleTest
// accepts in test names.
struct CarSide {
    const char* name;
    float side;  // +1 right of the truck, -1 left
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// CarSide; without it a failing case would print the parameter as raw bytes.
void PrintTo(const CarSide& c, std::ostream* os) { *os << c.name; }

// The project's own templates, layers and layer matrix, on a long flat road between raised
// pavements, with the truck driving along its centre line.
class CarTemplatesTest : public testing_support::ProjectWorldTest, public testing::WithParamInterface<CarSide> {
protected:
    // The types are registered before FireEffects(), which loads the first template.
    CarTemplatesTest() {
        engine::RegisterCoreTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterVehicleTypes();
        engine::RegisterAnimTypes();
        engine::RegisterTweenTypes();
        engine::RegisterRenderTypes();
        RegisterGameTypes();
        FireEffects();
        // One unit thick and centred at y = -0.5, the road has its top at y = 0 and runs from z =
        // -100 to 1100.
        Ground({0, -0.5f, 500}, {30, 1, 1200});
        // At x = ±7 and 4 wide, each pavement covers 5 to 9 on its side, which takes in the spawn
        // points at 7.5; its top is 0.2 above the road.
        for (float side : {-7.0f, 7.0f}) Ground({side, 0.1f, 500}, {4, 0.2f, 1200});  // the pavements the cars start on
        truck = engine::Instantiate(*Load("Truck")).GetComponent<PlayerTruck>();
        truck->GetTransform().SetPosition({0, 0.05f, 0});
        truck->shootsToKill = kBudget;  // a level that cannot be lost here, so that every hit shows
    }
    // A car sent onto the road as a car zone sends one: made at its spawn point, then let go.
    CarCollision& SendCar(const std::string& name, vec3 spawnPoint) {
        auto& point = Create("spawn point");
        point.GetTransform().SetPosition(spawnPoint);
        auto& car = engine::Instantiate(*Load(name), &point.GetTransform());
        // Leaving the point makes the car a root object, which the "/name/Thrower" and
        // "/name/Explosion" lookups in the tests depend on.
        car.GetTransform().SetParent(nullptr, true);
        return *car.GetComponent<CarCollision>();
    }

    // A bullet of the player's template fired from beside the truck at a point.
    void Shoot(vec3 from, vec3 at) {
        auto& bullet = engine::Instantiate(*Load("Bullet"));
        bullet.GetTransform().SetPosition(from);
        bullet.GetComponent<Bullet>()->Shoot(at, nullptr);
    }

    PlayerTruck* truck = nullptr;
};

// The car starts 8 units behind the truck and has to catch up. The driver must be off while the
// car makes its entry and on about three seconds later, once the entry is over.
TEST_P(CarTemplatesTest, EntersBesideTheTruckChasesItInItsLaneAndItsBotHitsIt) {
    const float side = GetParam().side;
    CarCollision& car = SendCar(std::string("cars/") + GetParam().name, {7.5f * side, 0, -8});
    EXPECT_EQ(car.GetGameObject().tag, "ZombieCar");
    engine.RunFor(0.1);
    EXPECT_EQ(SpawnManager::spawndeCars, 1);
    EXPECT_EQ(SpawnManager::spawnedMarodeurs, 2);
    auto& driver = *car.GetComponent<engine::AiDriver>();
    EXPECT_FALSE(driver.IsEnabled());
    // Its thrower's bottles would burn the truck too; kept out, every hit is the bot's.
    engine::ObjectPath::Find(engine::ActiveScene(), "/" + car.GetGameObject().name + "/Thrower").front()->SetActive(false);
    engine.RunFor(3.0);
    EXPECT_TRUE(driver.IsEnabled());
    float worstLane = 0.0f, worstGap = 0.0f, lowestUp = 1.0f;
    for (int halfSecond = 0; halfSecond < 40; ++halfSecond) {
        engine.RunFor(0.5);
        const vec3 p = car.GetTransform().GetPosition();
        // Taken before the skip below, so a car that tips while catching up fails too. An up.y of
        // 0.95 is a tilt of about 18 degrees.
        lowestUp = std::min(lowestUp, car.GetTransform().GetUp().y);
        if (halfSecond < 16) continue;  // eight seconds to catch up and settle
        // The lane is 3.2 units from the centre line. With a tolerance of 0.6, the right-hand car
        // must stay between x = 2.6 and 3.8 and the left-hand car in the mirrored band.
        worstLane = std::max(worstLane, std::abs(p.x - 3.2f * side));
        // The place to hold is 1.5 units ahead of the truck; a gap under 2.5 lets the car range
        // from 1 unit behind the truck to 4 ahead.
        worstGap = std::max(worstGap, std::abs(p.z - 1.5f - truck->GetTransform().GetPosition().z));
    }
    EXPECT_LT(worstLane, 0.6f);
    EXPECT_LT(worstGap, 2.5f);
    EXPECT_GT(lowestUp, 0.95f) << "the car tipped";
    EXPECT_EQ(SpawnManager::cars.size(), 1u);
    // The bot fires about 45 times in those 23 s.
    EXPECT_GT(kBudget - truck->shootsToKill, 20) << "the bot's bullets missed the truck";
}

TEST_P(CarTemplatesTest, FiveShotsOfThePlayersBulletAtItsBodyWreckIt) {
    const float side = GetParam().side;
    CarCollision& car = SendCar(std::string("cars/") + GetParam().name, {7.5f * side, 0, 20});
    engine.RunFor(4.0);
    for (int shot = 0; shot < 5; ++shot) {
        // The aim is worked out again for each shot because the car keeps moving. The bullet
        // starts 1.5 units from that point on the side facing the truck.
        const vec3 at = car.GetTransform().TransformPoint({0, 0.75f, 1.6f});
        Shoot(at - vec3(1.5f * side, 0, 0), at);
        engine.RunFor(0.2);
    }
    engine.RunFor(0.6);
    EXPECT_EQ(car._aliveState, AliveState::Dead);
    EXPECT_EQ(SpawnManager::killedCars, 1);
    // Wrecking the car also counts its two marodeurs as killed, matching the two counted when a
    // car enters.
    EXPECT_EQ(SpawnManager::killedMarodeurs, 2);
    EXPECT_TRUE(engine::ObjectPath::Find(engine::ActiveScene(), "/" + car.GetGameObject().name + "/Explosion").front()->IsActiveSelf());
    EXPECT_TRUE(SpawnManager::cars.empty());
    EXPECT_GT(car.GetComponent<engine::Rigidbody>()->GetVelocity().y, 5.0f) << "the wreck was not thrown";
}

// A plain TEST_F on a parameterised fixture has no parameter, so nothing here may call GetParam().
TEST_F(CarTemplatesTest, CarZonesKeepAtMostTwoCarsOnTheRoad) {
    engine.RunFor(1.0);
    const auto zoneAt = [this](float z) -> SpawnZone& {
        auto& zone = Create("zone").AddComponent<SpawnZone>();
        zone.rightCars = {Load("cars/Right")};
        zone.leftCars = {Load("cars/Left")};
        auto& right = Create("right point");
        right.GetTransform().SetPosition({7.5f, 0, z});
        auto& left = Create("left point");
        left.GetTransform().SetPosition({-7.5f, 0, z});
        zone.rightCarSpawnPoint = &right.GetTransform();
        zone.leftCarSpawnPoint = &left.GetTransform();
        return zone;
    };
    zoneAt(10).Spawn();
    engine.RunFor(0.1);
    EXPECT_EQ(SpawnManager::cars.size(), 2u);
    zoneAt(20).Spawn();
    engine.RunFor(0.1);
    EXPECT_EQ(SpawnManager::cars.size(), 2u);
    EXPECT_EQ(SpawnManager::spawndeCars, 2);
    SpawnManager::cars.front()->GetComponent<CarCollision>()->Destroy(0.0f);
    engine.RunFor(0.1);
    EXPECT_EQ(SpawnManager::cars.size(), 1u);
    // This zone offers a car for each side but only one place is free, so one car joins: two on
    // the road and three spawned in all.
    zoneAt(30).Spawn();
    engine.RunFor(0.1);
    EXPECT_EQ(SpawnManager::cars.size(), 2u);
    EXPECT_EQ(SpawnManager::spawndeCars, 3);
}

INSTANTIATE_TEST_SUITE_P(Sides, CarTemplatesTest, testing::Values(CarSide{"Right", 1.0f}, CarSide{"Left", -1.0f}),
                         [](const testing::TestParamInfo<CarSide>& param) { return param.param.name; });

}  // namespace
