/*
 * Checks when a bot on a car fires, how far its bullets fly, what the car's death does to the
 * firing and what hits cost the truck. Bot builds the shooter, the engine runs for set times, and
 * BulletsFired counts shots by the bullets among the scene's roots. The run times sit just beside
 * a schedule of shots at 2.5, 3.0 and 3.5 s.
 */
#include "engine/physics/RegisterPhysicsTypes.h"
#include "game/enemies/BotShooting.h"
#include "tests/game/world/CarFixture.h"

namespace {

using glm::vec3;

// A bot on a car, its muzzle 2 units up and turned to fire along -X, and its bullets made from a
// small template that reaches its aim point in 0.1 s.
class BotShootingTest : public car_fixture::CarTest {
protected:
    BotShootingTest() {
        engine::RegisterPhysicsTypes();
        ParticleHolder::_holder->_fire = templates.Write("Fire", R"({"name": "Fire"})");
        bullet = templates.Write("Bot Bullet", R"({"name": "Bot Bullet", "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.02, "useGravity": false}},
            {"type": "SphereCollider", "fields": {"radius": 0.05}},
            {"type": "Bullet", "fields": {"force": 10}}]})");
    }

    BotShooting& Bot(CarCollision& car) {
        auto& object = Create("Bot", &car.GetTransform());
        // The bot stays off until its bullet, muzzle and car are set, so it never runs half wired.
        object.SetActive(false);
        auto& muzzle = Create("Muzzle", &object.GetTransform());
        muzzle.GetTransform().SetLocalPosition({-1.5f, 2, 0});
        muzzle.GetTransform().SetLocalEulerAngles({0, -90, 0});
        auto& bot = object.AddComponent<BotShooting>();
        bot.bullet = bullet;
        const std::string path = "/" + car.GetGameObject().name;
        Set(bot, "shootPoint", path + "/Bot/Muzzle");
        Set(bot, "car", path);
        object.SetActive(true);
        return bot;
    }

    int BulletsFired() const {
        int fired = 0;
        for (const engine::Transform* root : engine::ActiveScene().Roots())
            if (root->GetGameObject().name == "Bot Bullet") ++fired;
        return fired;
    }

    engine::Asset<engine::Template> bullet;
};

TEST_F(BotShootingTest, FiresFrom2Point5SecondsTwiceASecondAtThePoint50UnitsAheadOfItsMuzzle) {
    CarCollision& car = Car("Car", {0, 0, 0});
    Bot(car);
    engine.RunFor(2.45);
    EXPECT_EQ(BulletsFired(), 0);
    engine.RunFor(0.1);
    EXPECT_EQ(BulletsFired(), 1);
    engine.RunFor(1.0);
    EXPECT_EQ(BulletsFired(), 3);
    // 0.1 s after a shot the bullet is at its aim point, 50 units down the muzzle's forward axis.
    std::vector<float> reached;
    for (const engine::Transform* root : engine::ActiveScene().Roots())
        if (root->GetGameObject().name == "Bot Bullet") reached.push_back(root->GetPosition().x);
    ASSERT_FALSE(reached.empty());
    // Flight is along -X, so the farthest bullet has the smallest x. The aim point is at -1.5 - 50
    // = -51.5, and -45 leaves room for step timing.
    EXPECT_LT(*std::min_element(reached.begin(), reached.end()), -45.0f);
}

TEST_F(BotShootingTest, ABotWhoseCarDiesBeforeItsFirstShotStillFiresOnce) {
    CarCollision& car = Car("Car", {0, 0, 0});
    Bot(car);
    engine.RunFor(1.0);
    car.Destroy(0.0f);
    engine.RunFor(0.5);
    ASSERT_EQ(car._aliveState, AliveState::Dead);
    // The run ends at 5.5 s, long enough for several more shots at two a second, so a count of 1
    // shows that firing stopped after the first.
    engine.RunFor(4.0);
    EXPECT_EQ(BulletsFired(), 1);
}

TEST_F(BotShootingTest, ItsBulletsHitATruckInItsLineOfFire) {
    PlayerTruck& truck = Truck({-4, 2, 0});
    CarCollision& car = Car("Car", {0, 0, 0});
    Bot(car);
    // The third shot leaves at 3.5 s and needs 0.1 s to reach its aim point, so 3.6 s covers three
    // hits.
    engine.RunFor(3.6);
    EXPECT_EQ(truck.shootsToKill, 15 - 3);
}

}  // namespace
