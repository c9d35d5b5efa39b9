/*
 * Drives bodies through trigger zones to see what they spawn, checks the changes that come with
 * the finish, and tests that a shuffle favours no order. Zones and swappers are built inactive and
 * switched on once their fields are filled, so they start with complete data. Spawned copies are
 * counted by name among the scene's roots, and DriveThrough supplies the repeated entries that
 * show whether a zone fires once. Cars and kills are statics of SpawnManager, which lets them be
 * read after the spawner itself is gone.
 */
#include <array>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/Shooting.h"
#include "game/world/SpawnZone.h"
#include "game/world/SwapPositions.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using glm::vec3;

class SpawnManagerTest : public enemy_fixture::EnemyTest {
protected:
    // The base fixture must already have created a spawner, since the search result is
    // dereferenced at once.
    SpawnManagerTest() : spawner(*engine::FindObjectOfType<SpawnManager>()) {}

    // A trigger 4 units across at `position`, inactive until the test has set it up.
    SpawnZone& Zone(SpawnZone::spawnType type, vec3 position) {
        auto& object = Create("Zone");
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& volume = object.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {4, 4, 4};
        auto& zone = object.AddComponent<SpawnZone>();
        zone.type = type;
        return zone;
    }
    // A body that passes through the zone at the origin and back out, `times` over.
    void DriveThrough(int times) {
        auto& object = Create("Visitor");
        object.SetActive(false);
        object.AddComponent<engine::SphereCollider>().radius = 0.5f;
        object.AddComponent<engine::Rigidbody>().SetKinematic(true);
        object.SetActive(true);
        for (int i = 0; i < times; ++i) {
            object.GetTransform().SetPosition({0, 0, 0});
            engine.Step(3);
            object.GetTransform().SetPosition({0, 0, 50});
            engine.Step(3);
        }
    }
    engine::Transform& Point(const std::string& name, vec3 position) {
        auto& point = Create(name).GetTransform();
        point.SetPosition(position);
        return point;
    }
    // Looks at roots only, so a copy left under a spawn point is not counted.
    int Roots(const std::string& name) {
        int count = 0;
        for (const engine::Transform* root : engine.ActiveScene().Roots()) count += root->GetGameObject().name == name;
        return count;
    }

    SpawnManager& spawner;
};

struct CarCase {
    int onRoad;  // cars on the road when the zone fires
    int right;   // cars it sends on each side
    int left;
};

class CarZoneTest : public SpawnManagerTest, public ::testing::WithParamInterface<CarCase> {};

TEST_P(CarZoneTest, TopsTheRoadUpToTwoCarsOnce) {
    // Fills the list before the zone fires, so the zone meets the number of cars the case names.
    for (int i = 0; i < GetParam().onRoad; ++i) SpawnManager::cars.emplace_back(&Create("Car on the road"));
    SpawnZone& zone = Zone(SpawnZone::spawnType::car, {0, 0, 0});
    zone.rightCars = {templates.Write("RightCar", R"({"name": "RightCar"})")};
    zone.leftCars = {templates.Write("LeftCar", R"({"name": "LeftCar"})")};
    zone.rightCarSpawnPoint = &Point("Right Start", {3, 0, -20});
    zone.leftCarSpawnPoint = &Point("Left Start", {-3, 0, -20});
    zone.GetGameObject().SetActive(true);
    DriveThrough(3);
    EXPECT_EQ(Roots("RightCar"), GetParam().right) << "copies left on the road by themselves, once";
    EXPECT_EQ(Roots("LeftCar"), GetParam().left);
    // The points must stay empty: a car parented to one would not be free of it.
    EXPECT_EQ(zone.rightCarSpawnPoint->GetChildCount() + zone.leftCarSpawnPoint->GetChildCount(), 0);
}

// In each case the cars on the road and the cars sent add up to two, and the right side goes
// first: with one car present, only a right one comes.
INSTANTIATE_TEST_SUITE_P(CarsOnTheRoad, CarZoneTest, ::testing::Values(CarCase{0, 1, 1}, CarCase{1, 1, 0}, CarCase{2, 0, 0}));

// Car zones are laid along the road before there are cars to send.
TEST_F(SpawnManagerTest, ACarZoneWithoutCarsSendsNothing) {
    Zone(SpawnZone::spawnType::car, {0, 0, 0}).GetGameObject().SetActive(true);
    const std::size_t before = engine.ActiveScene().Roots().size();
    DriveThrough(1);
    EXPECT_EQ(engine.ActiveScene().Roots().size(), before + 1) << "only the visitor came";
}

// Each of 30 points holds a zombie with odds of 2 in 3, at the point, turned as its template is.
TEST_F(SpawnManagerTest, AZombieZoneDropsZombiesAtTwoPointsInThreeOnce) {
    SpawnZone& zone = Zone(SpawnZone::spawnType::zomb, {0, 0, 0});
    zone.zombies = {templates.Write("Walker", R"({"name": "Walker", "transform": {"rotation": [0, 180, 0]}})")};
    // The points lie at x = 0, 2, ... 58, which is why an even x is later taken as proof that a
    // zombie stands on one of them.
    for (int i = 0; i < 30; ++i) zone.zmbSpawnPoints.emplace_back(&Point("Spawn Point", {2.0f * i, 0, 30}));
    zone.GetGameObject().SetActive(true);
    DriveThrough(1);
    const int dropped = Roots("Walker");
    DriveThrough(2);
    EXPECT_EQ(Roots("Walker"), dropped) << "later entries send nothing";
    // The mean is 30 * 2/3 = 20 and the standard deviation about 2.6. Counts from 13 to 27 pass,
    // so a failure lies at least 8 from the mean, or about three deviations.
    EXPECT_GT(dropped, 12);
    EXPECT_LT(dropped, 28);
    for (const engine::Transform* root : engine.ActiveScene().Roots()) {
        if (root->GetGameObject().name != "Walker") continue;
        const vec3 at = root->GetPosition();
        EXPECT_EQ(at.z, 30.0f);
        EXPECT_EQ(std::fmod(at.x, 2.0f), 0.0f);
        EXPECT_NEAR(root->GetEulerAngles().y, 180.0f, 1e-3f);
    }
}

TEST_F(SpawnManagerTest, SpawnWinZonePlacesTheFinishStopsTheGunAndLeavesTheStatistics) {
    auto& truck = Create("Truck");
    engine::Transform& point = Create("Win Point", &truck.GetTransform()).GetTransform();
    point.SetLocalPosition({0, 0, 40});
    // The point is a child at local z = 40, so the truck at z = 100 puts it at 140 in the world.
    // Still attached, it would be at 240 once the truck moves to 200.
    truck.GetTransform().SetPosition({0, 0, 100});
    auto& par = Create("Groups");
    auto& pickups = Create("Pickups");
    // Starts off, while the groups start on, so that both expected switches are real changes.
    pickups.SetActive(false);
    auto& gunner = Create("Gunner");
    auto& crossHair = Create("Crosshair");
    auto& gun = gunner.AddComponent<Shooting>();
    Set(gun, "crossHair", "/Crosshair");
    spawner.player = &gun;
    spawner.par = &par;
    spawner.pickupZones = &pickups;
    spawner.winzone = templates.Write("Finish", R"({"name": "Finish"})");
    spawner.winzonePoint = &point;
    SpawnManager::killedZombies = 3;
    SpawnManager::cars.emplace_back(&Create("Car"));

    spawner.SpawnWinZone();
    engine.Step();

    ASSERT_EQ(point.GetChildCount(), 1);
    EXPECT_EQ(point.GetChild(0).GetGameObject().name, "Finish");
    EXPECT_EQ(point.GetParent(), nullptr);
    EXPECT_EQ(point.GetPosition(), vec3(0, 0, 140));
    truck.GetTransform().SetPosition({0, 0, 200});
    EXPECT_EQ(point.GetPosition(), vec3(0, 0, 140)) << "the finish no longer rides with the truck";
    EXPECT_FALSE(par.IsActiveSelf());
    EXPECT_TRUE(pickups.IsActiveSelf());
    EXPECT_EQ(gunner.GetComponent<Shooting>(), nullptr);
    EXPECT_FALSE(crossHair.IsActiveSelf());
    // The spawner component no longer exists after the step, so the reference to it must not be
    // used from here on; the checks below read statics.
    EXPECT_EQ(engine::FindObjectOfType<SpawnManager>(), nullptr);
    EXPECT_EQ(SpawnManager::killedZombies, 3);
    EXPECT_EQ(SpawnManager::cars.size(), 1u);
}

class SwapPositionsTest : public testing_support::EngineTest {
protected:
    SwapPositionsTest() { RegisterGameTypes(); }

    // Objects at x = 0, 1, 2, ...; the shuffle runs when the swapper is created.
    std::vector<engine::Transform*> Shuffle(int count) {
        std::vector<engine::Transform*> objects;
        auto& swapper = Create("Swapper");
        // Kept off while the list is filled, because switching it on runs the shuffle.
        swapper.SetActive(false);
        auto& swap = swapper.AddComponent<SwapPositions>();
        for (int i = 0; i < count; ++i) {
            objects.push_back(&Create("Object", &swapper.GetTransform()).GetTransform());
            objects.back()->SetPosition({static_cast<float>(i), 0, 0});
            swap.objects.emplace_back(objects.back());
        }
        swapper.SetActive(true);
        // The list keeps the order of creation; only the positions have been exchanged, so an
        // object's x tells which place it got.
        return objects;
    }
};

TEST_F(SwapPositionsTest, OneObjectStaysWhereItIs) {
    EXPECT_EQ(Shuffle(1)[0]->GetPosition(), vec3(0, 0, 0));
}

// 6000 seeds over the 6 orders of three: each should come up about 1000 times, and 150 is more
// than five standard deviations away.
TEST_F(SwapPositionsTest, ThreeObjectsTakeEveryOrderEquallyOften) {
    std::map<std::array<int, 3>, int> orders;
    for (std::uint64_t seed = 1; seed <= 6000; ++seed) {
        engine::Random::InitState(seed);
        const auto objects = Shuffle(3);
        std::array<int, 3> order{};
        // Entry i is the place object i landed in: {2, 0, 1} means that the first object moved to
        // x = 2.
        for (int i = 0; i < 3; ++i) order[static_cast<std::size_t>(i)] = static_cast<int>(objects[static_cast<std::size_t>(i)]->GetPosition().x);
        ++orders[order];
        // Destroying the parent takes the three objects with it, so 6000 rounds do not pile up in
        // the scene.
        engine::Destroy(objects[0]->GetParent()->GetGameObject());
        engine.Step();
    }
    // The map holds only orders that were seen, so a missing one would slip through the loop
    // below. A doubled place such as {0, 0, 1} would add a key beyond the six.
    ASSERT_EQ(orders.size(), 6u) << "every order is a permutation of the places, and each turns up";
    for (const auto& [order, times] : orders) EXPECT_NEAR(times, 1000, 150);
}

}  // namespace
