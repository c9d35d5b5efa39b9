/*
 * Takes a car from its first counted frame through bullets, fire, the half-second wait, the wreck
 * and its removal, and also tries its entry curve and its distance from the truck. Bullets come
 * from Hit, which steps the engine until the car has absorbed one, while blasts are played by
 * calling Destroy with a delay. Outcomes are read from the car's registered fields and from the
 * tallies shared through SpawnManager, LevelLogik and MultikillCounter. Several timed checks stop
 * just short of the expected moment and then just past it, so the lengths of the RunFor calls
 * matter.
 */
#include "game/enemies/MaroderController.h"
#include "tests/game/world/CarFixture.h"

namespace {

using car_fixture::CarTest;
using glm::vec3;

TEST_F(CarTest, TakesPartOnItsFirstFrameAndBurnsFromTheThirdOfFiveBullets) {
    CarCollision& car = Car("Car", {0, 1, 0});
    engine.Step();
    EXPECT_EQ(SpawnManager::spawndeCars, 1);
    EXPECT_TRUE(Listed(car));
    EXPECT_EQ(Get(car, "start_count_of_shoots"), 5);
    // The count falls from 5 to 4, 3, 2 and 1; the fire must come on when the third bullet brings
    // it to 2 and still burn after the fourth.
    for (int bullet = 1; bullet <= 4; ++bullet) {
        Hit(car);
        EXPECT_EQ(Get(car, "count_of_shoots_to_destroy"), 5 - bullet);
        EXPECT_EQ(At("/Car/Fire").IsActiveSelf(), bullet >= 3) << "after bullet " << bullet;
    }
    EXPECT_EQ(car._aliveState, AliveState::Alive);
}

TEST_F(CarTest, IsWreckedHalfASecondAfterTheFifthBulletAndCountedOnce) {
    MaroderController& driver = Enemy<MaroderController>("Driver", ObjectType::Marodeur, {0, 1, 0});
    driver.zombieType = ZombieType::Driver;
    driver.SetEnabled(false);  // the wreck wakes a marauder that is not yet running
    driver.GetGameObject().SetActive(true);
    CarCollision& car = Car("Car", {0, 1, 0});
    Set(car, "maroder", engine::Json::array({"/Driver"}));
    engine.Step();
    for (int bullet = 0; bullet < 5; ++bullet) Hit(car);
    const float height = car.GetTransform().GetPosition().y;
    // The wait starts with the fifth bullet: 0.45 s stops short of the half second and the 0.1 s
    // below crosses it, at 0.55 s.
    engine.RunFor(0.45);
    EXPECT_EQ(car._aliveState, AliveState::Alive);
    EXPECT_EQ(SpawnManager::killedCars, 0);
    engine.RunFor(0.1);
    EXPECT_EQ(car._aliveState, AliveState::Dead);
    EXPECT_EQ(Get(car, "dead"), true);
    EXPECT_EQ(SpawnManager::killedCars, 1);
    // The fixture's task asks for two cars and two marauders, so one wreck with its driver leaves
    // one of both.
    EXPECT_EQ(Needs(ObjectType::Car), 1);
    EXPECT_FALSE(Listed(car));
    EXPECT_TRUE(At("/Car/Explosion").IsActiveSelf());
    EXPECT_FALSE(car.GetComponent<engine::VehicleController>()->IsEnabled());
    EXPECT_FALSE(car.GetComponent<engine::AiDriver>()->IsEnabled());
    EXPECT_EQ(SpawnManager::spawnedMarodeurs, 1);
    EXPECT_EQ(SpawnManager::killedMarodeurs, 1);
    EXPECT_EQ(Needs(ObjectType::Marodeur), 1);
    EXPECT_EQ(MultikillCounter::countOfKill, 2);  // the car and its driver
    engine.RunFor(0.5);
    EXPECT_GT(car.GetTransform().GetPosition().y, height + 1.0f) << "the wreck was not thrown up";
    EXPECT_LT(car.GetTransform().GetPosition().z, -1.0f) << "the wreck was not thrown back";
    // Counted from the wreck this is 0.05 + 0.5 + 6.4 = 6.95 s, just inside the 7 s; the next 0.2
    // s goes past them.
    engine.RunFor(6.4);
    EXPECT_TRUE(car.GetGameObject().IsActiveSelf()) << "the wreck stays 7 s";
    engine.RunFor(0.2);
    EXPECT_FALSE(car.GetGameObject().IsActiveSelf());
    EXPECT_EQ(SpawnManager::killedCars, 1);
    EXPECT_EQ(Needs(ObjectType::Car), 1);
}

TEST_F(CarTest, AWreckDuringItsEntryIsThrownAndNotHandedToItsDriver) {
    CarCollision& car = Car("Car", {0, 1, 0});
    Set(car, "path", engine::Json::array({{0, 0, 10}}));
    engine.RunFor(1.0);
    // A zero delay wrecks the car one second into its entry, which takes about 3 s.
    car.Destroy(0.0f);
    engine.RunFor(0.5);
    EXPECT_GT(car.GetTransform().GetPosition().y, 3.0f) << "the entry curve held the wreck down";
    // By now 4.5 s have passed, so an entry still running after the wreck would have switched the
    // driver on.
    engine.RunFor(3.0);
    EXPECT_FALSE(car.GetComponent<engine::AiDriver>()->IsEnabled());
}

TEST_F(CarTest, ASixthBulletInTheWaitIsAbsorbedAndWrecksNothingMore) {
    CarCollision& car = Car("Car", {0, 1, 0});
    engine.Step();
    // A bullet flies at 30 units a second and needs under a tenth of a second to arrive, so the
    // sixth lands well inside the wait that the fifth began.
    for (int bullet = 0; bullet < 6; ++bullet) Hit(car);
    EXPECT_EQ(Get(car, "count_of_shoots_to_destroy"), -1);
    engine.RunFor(1.0);
    EXPECT_EQ(SpawnManager::killedCars, 1);
    EXPECT_EQ(Needs(ObjectType::Car), 1);
    EXPECT_EQ(MultikillCounter::countOfKill, 1);
    // A wreck is left alone: the bullet stays a bullet and the count stays where it was.
    engine::GameObject& late = FireBullet(car.GetTransform().GetPosition() + vec3(-3, 0, 0), car.GetTransform().GetPosition());
    // Three times the 0.1 s the bullet needs to reach its aim.
    engine.RunFor(0.3);
    EXPECT_TRUE(late.IsActiveSelf());
    EXPECT_EQ(Get(car, "count_of_shoots_to_destroy"), -1);
}

TEST_F(CarTest, AnExplosionWrecksItHalfASecondLaterWithoutSettingItOnFire) {
    CarCollision& car = Car("Car", {0, 1, 0});
    engine.Step();
    car.Destroy(0.5f);
    car.Destroy(0.5f);  // two of its colliders inside the blast
    engine.RunFor(0.45);
    EXPECT_EQ(car._aliveState, AliveState::Alive);
    engine.RunFor(0.1);
    EXPECT_EQ(car._aliveState, AliveState::Dead);
    EXPECT_EQ(SpawnManager::killedCars, 1);
    EXPECT_EQ(Needs(ObjectType::Car), 1);
    // A blast goes round the bullet count, which therefore stays full, and the fire belongs to
    // that count.
    EXPECT_EQ(Get(car, "count_of_shoots_to_destroy"), 5);
    EXPECT_FALSE(At("/Car/Fire").IsActiveSelf());
    EXPECT_TRUE(At("/Car/Explosion").IsActiveSelf());
}

TEST_F(CarTest, AnExplosionLeavesAFireThatWasAlreadyBurning) {
    CarCollision& car = Car("Car", {0, 1, 0});
    engine.Step();
    for (int bullet = 0; bullet < 3; ++bullet) Hit(car);
    car.Destroy(0.5f);
    engine.RunFor(0.6);
    EXPECT_EQ(SpawnManager::killedCars, 1);
    EXPECT_TRUE(At("/Car/Fire").IsActiveSelf());
}

struct DistanceCase {
    float distance;
    bool leaves;
};

class CarDistanceTest : public CarTest, public testing::WithParamInterface<DistanceCase> {};

TEST_P(CarDistanceTest, LeavesTheRoadUncountedOnlyWhenMoreThan80UnitsFromTheTruck) {
    Truck({0, 1, 0});
    // This second car stays beside the truck to show that only the distant one is taken off the
    // list.
    CarCollision& near = Car("Near", {4, 1, 0});
    CarCollision& car = Car("Car", {4, 1, 0});
    engine.Step(2);
    ASSERT_EQ(SpawnManager::cars.size(), 2u);
    // Truck and car now share x and y, so the distance between them is exactly the parameter.
    car.GetComponent<engine::Rigidbody>()->MovePosition({0, 1, -GetParam().distance});
    engine.Step(3);
    EXPECT_EQ(car.GetGameObject().IsActiveSelf(), !GetParam().leaves);
    EXPECT_EQ(Listed(car), !GetParam().leaves);
    EXPECT_TRUE(Listed(near));
    EXPECT_EQ(SpawnManager::cars.size(), GetParam().leaves ? 1u : 2u);
    EXPECT_EQ(SpawnManager::killedCars, 0);
    EXPECT_EQ(Needs(ObjectType::Car), 2);
    EXPECT_EQ(MultikillCounter::countOfKill, 0);
}

// One unit on either side of the limit of 80.
INSTANTIATE_TEST_SUITE_P(Distances, CarDistanceTest, testing::Values(DistanceCase{79.0f, false}, DistanceCase{81.0f, true}));

TEST_F(CarTest, WithoutATruckItNeverLeaves) {
    CarCollision& car = Car("Car", {0, 1, 0});
    engine.Step();
    car.GetComponent<engine::Rigidbody>()->MovePosition({0, 1, 500});
    engine.Step(3);
    EXPECT_TRUE(car.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(Listed(car));
}

TEST_F(CarTest, EntersAlongItsCurveAndThenHandsOverToItsDriver) {
    CarCollision& car = Car("Car", {2, 1, 10});
    // The points are offsets from the start at (2, 1, 10): (1, 0, 5) becomes (3, 1, 15) and (2, 0,
    // 10) becomes (4, 1, 20), where the car must end.
    Set(car, "path", engine::Json::array({{1, 0, 5}, {2, 0, 10}}));
    auto& driver = *car.GetComponent<engine::AiDriver>();
    engine.RunFor(2.9);
    EXPECT_FALSE(driver.IsEnabled());
    engine.RunFor(0.2);
    EXPECT_TRUE(driver.IsEnabled());
    const vec3 end = car.GetTransform().GetPosition();
    EXPECT_NEAR(end.x, 4.0f, 0.1f);
    EXPECT_NEAR(end.z, 20.0f, 0.3f);
    EXPECT_EQ(Get(car, "path"), engine::Json::parse("[[3, 1, 15], [4, 1, 20]]")) << "the offsets became world points";
}

}  // namespace
