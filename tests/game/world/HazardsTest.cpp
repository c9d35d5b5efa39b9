/*
 * Checks what blasts, barrels, a blasting door and shaking obstacles do to the things around them,
 * using small scenes built in code. The helpers build each object inactive, set its fields and
 * then switch it on, except that a blast is left off because switching it on is what sets it off.
 * Some effects are asserted straight after that switch, while those that need physics or timers
 * are read after stepping frames. Objects are wired and found by scene paths such as "/Car/Wreck",
 * so the names given in the helpers are part of the setup.
 */
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/WaterDropsEffect.h"
#include "engine/services/Haptics.h"
#include "engine/vehicle/AiDriver.h"
#include "engine/vehicle/VehicleController.h"
#include "game/enemies/Bullet.h"
#include "game/world/Barrel.h"
#include "game/world/CarCollision.h"
#include "game/world/DoorCollision.h"
#include "game/world/Explousion.h"
#include "game/world/Obstacle.h"
#include "tests/game/world/RoadFixture.h"

namespace {

using glm::vec3;

// Seconds() turns time into frames of this length, while physics moves in steps of 0.02 s, so a
// single frame may hold no physics step at all.
constexpr int kFramesPerSecond = 60;
// The common spot for the scenes; tests place their objects by offsets from it, which can be read
// directly as distances from the blast.
const vec3 kBlast{10, 0, 10};

// A street with its camera, and a blast of radius 4 that reaches the layer everything here is on.
class HazardsTest : public road_fixture::RoadTest {
protected:
    // View() and the splash checks reach this camera through Camera::Main(), and the shake is
    // measured on its transform.
    HazardsTest() {
        auto& camera = Create("Camera");
        camera.tag = "MainCamera";
        camera.GetTransform().SetPosition({0, 5, -10});
        camera.GetTransform().SetEulerAngles({20, 0, 0});
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<engine::WaterDropsEffect>();
    }

    // Inactive, as a barrel holds it, until switched on.
    Explousion& Blast(vec3 position, const engine::Json& mask = {0}, engine::Transform* parent = nullptr) {
        // The mask is a list of layer numbers: {0} reaches layer 0, while an empty array reaches
        // no layer. The position is in world space even when a parent is given.
        auto& object = Create("Explosion", parent);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& blast = object.AddComponent<Explousion>();
        Set(blast, "radius", 4.0f);
        Set(blast, "mask", mask);
        Set(blast, "force", 1000.0f);
        return blast;
    }
    Barrel& ABarrel(vec3 position) {
        auto& object = Create("Barrel");
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& volume = object.AddComponent<engine::CapsuleCollider>();
        volume.isTrigger = true;
        volume.radius = 0.4f;
        volume.height = 1.2f;
        // The blast has to exist before the barrel's field is set, since the field names it by
        // path. That path is fixed, so a test can hold only one barrel made this way.
        Blast(position, {0}, &object.GetTransform());
        auto& barrel = object.AddComponent<Barrel>();
        Set(barrel, "explousion", "/Barrel/Explosion");
        object.SetActive(true);
        return barrel;
    }
    // A body that flies into `point` from 20 units short of it.
    engine::GameObject& Shot(const std::string& name, vec3 point) {
        auto& object = Create(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(point - vec3{0, 0, 20});
        object.AddComponent<engine::SphereCollider>().radius = 0.05f;
        object.AddComponent<engine::Rigidbody>().SetKinematic(true);
        object.SetActive(true);
        // This step lets physics see the body at its starting place, so that the jump to the point
        // below begins a new contact. The caller adds Bullet or whatever else the body needs
        // before stepping again.
        engine.Step();
        object.GetTransform().SetPosition(point);
        return object;
    }
    // An enemy car with a collider in each of its three parts, entering from where it stands.
    CarCollision& Car(vec3 position) {
        auto& object = Create("Car");
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        object.AddComponent<engine::VehicleController>();
        object.AddComponent<engine::AiDriver>().SetEnabled(false);
        // Each box is 1.4 long and the centres are 1.5 apart, which leaves gaps of 0.1: three
        // separate colliders that all belong to the one rigidbody on the parent.
        for (const auto& [part, z] : {std::pair{"Hood", 1.5f}, std::pair{"Cab", 0.0f}, std::pair{"Bed", -1.5f}}) {
            auto& box = Create(part, &object.GetTransform());
            box.GetTransform().SetLocalPosition({0, 0.5f, z});
            box.AddComponent<engine::BoxCollider>().size = {2, 1, 1.4f};
        }
        Create("Wreck", &object.GetTransform()).SetActive(false);
        Create("Fire", &object.GetTransform()).SetActive(false);
        auto& car = object.AddComponent<CarCollision>();
        car._objectType = ObjectType::Car;
        car.path = {{0, 0, 1}};
        Set(car, "explousionVFX", "/Car/Wreck");
        Set(car, "FireVFX", "/Car/Fire");
        Set(car, "cc", "/Car");
        object.SetActive(true);
        return car;
    }
    static engine::Transform& View() { return engine::Camera::Main()->GetTransform(); }
    // The added 0.5 rounds to the nearest frame, so a product that lands just below a whole number
    // is not cut down: 2.1 s gives 126 frames, never 125.
    void Seconds(double seconds) { engine.Step(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }
};

TEST_F(HazardsTest, ABulletSetsOffTheBarrelWhereItStoodAndTheBarrelIsGone) {
    Barrel& barrel = ABarrel(kBlast);
    // At 0.3 above the centre the bullet is inside the barrel's trigger, a capsule that reaches
    // 0.6 up and down.
    Shot("Bullet", kBlast + vec3{0, 0.3f, 0}).AddComponent<Bullet>();
    engine.Step(2);
    EXPECT_FALSE(barrel.GetGameObject().IsActiveSelf());
    // Found at the root and no longer under "/Barrel": a blast that was still a child would be
    // inactive along with its barrel.
    engine::GameObject& blast = At("/Explosion");
    EXPECT_TRUE(blast.IsActiveInHierarchy()) << "detached before the barrel went";
    EXPECT_EQ(blast.GetTransform().GetPosition(), kBlast);
    EXPECT_EQ(engine::Log::Lines().back(), "Bullet") << "the barrel names what set it off";
    Seconds(2.1);
    EXPECT_FALSE(blast.IsActiveSelf()) << "a blast switches itself off after 2 s";
}

TEST_F(HazardsTest, AZombieHitBoxBrushingPastLeavesTheBarrelWhole) {
    Barrel& barrel = ABarrel(kBlast);
    Zombie& zombie = Enemy<Zombie>("Walker", ObjectType::Zombie, kBlast - vec3{0, 0, 20});
    zombie.GetGameObject().AddComponent<engine::Rigidbody>().SetKinematic(true);
    zombie.GetGameObject().SetActive(true);
    // Tough enough not to lose its limb to the barrel it brushes, whose loose limb would set it off.
    Set(HitBox(zombie, "Hand", BodyParts::Hand, {0, 0, 0}), "shootsToKill", 5);
    engine.Step();
    // The kinematic zombie is moved from 20 units away right onto the barrel, so its hit box
    // overlaps the trigger for the whole half second.
    zombie.GetTransform().SetPosition(kBlast);
    Seconds(0.5);
    EXPECT_TRUE(barrel.GetGameObject().IsActiveSelf());
    // Child 0 is the blast, still attached and still off.
    EXPECT_FALSE(barrel.GetGameObject().GetTransform().GetChild(0).GetGameObject().IsActiveSelf());
}

TEST_F(HazardsTest, EveryHitBoxOfAZombieInRangeTakesItsOwnHit) {
    Zombie& zombie = Enemy<Zombie>("Walker", ObjectType::Zombie, kBlast + vec3{1, 0, 0});
    zombie.GetGameObject().SetActive(true);
    // Measured from the blast, the hands are about 1.3 and 1.8 units away, both well within its
    // radius of 4.
    HitBox(zombie, "Left Hand", BodyParts::Hand, {-0.4f, 1.2f, 0});
    HitBox(zombie, "Right Hand", BodyParts::Hand, {0.4f, 1.2f, 0});
    Explousion& blast = Blast(kBlast);
    engine.Step();
    // Switching the blast on does its work at once; the limbs and the blood are checked without
    // another step.
    blast.GetGameObject().SetActive(true);
    EXPECT_TRUE(Limb("Left Hand").IsActiveSelf());
    EXPECT_TRUE(Limb("Right Hand").IsActiveSelf());
    EXPECT_EQ(BloodSpilt(), 2);
}

TEST_F(HazardsTest, ACarCaughtByAllThreeOfItsCollidersIsWreckedOnce) {
    Truck({0, 0, -20});
    // One unit along z from the blast, the car has its parts centred at z offsets of 2.5, 1 and
    // -0.5, so the radius of 4 catches all three colliders.
    Car(kBlast + vec3{0, 0, 1});
    engine.Step();
    // The kill count is compared with its value before the blast, so the check does not depend on
    // where the static counter started.
    const int kills = MultikillCounter::countOfKill;
    Blast(kBlast).GetGameObject().SetActive(true);
    Seconds(0.6);
    EXPECT_EQ(SpawnManager::killedCars, 1);
    EXPECT_EQ(MultikillCounter::countOfKill, kills + 1) << "one death path for three wreck requests";
    EXPECT_TRUE(At("/Car/Wreck").IsActiveSelf());
    EXPECT_TRUE(SpawnManager::cars.empty());
}

class CitizenPushTest : public HazardsTest, public testing::WithParamInterface<float> {};

// force × 0.02 per unit of distance, over one 0.02 s step on a 10 kg body.
TEST_P(CitizenPushTest, ACitizenIsThrownHarderTheFartherItStood) {
    const float d = GetParam();
    Cityzen& citizen = Citizen("Citizen", kBlast + vec3{d, 0, 0});
    citizen.GetGameObject().SetActive(true);
    engine.Step();
    Blast(kBlast).GetGameObject().SetActive(true);
    EXPECT_EQ(citizen._aliveState, AliveState::Dead);
    // Two frames last 0.033 s, enough for at least one 0.02 s physics step; one frame might hold
    // none and leave the body unmoved.
    engine.Step(2);
    const vec3 velocity = At("/Citizen/Ragdoll/Pelvis").GetComponent<engine::Rigidbody>()->GetVelocity();
    EXPECT_NEAR(velocity.x, 1000.0f * 0.02f * d * 0.02f / 10.0f, 1e-4f);
    EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Distances, CitizenPushTest, testing::Values(0.5f, 1.5f, 3.5f));

TEST_F(HazardsTest, ABlastReachingNoLayerStillShakesBuzzesAndSplashes) {
    Cityzen& citizen = Citizen("Citizen", kBlast + vec3{1, 0, 0});
    citizen.GetGameObject().SetActive(true);
    engine.Step();
    const glm::quat still = View().GetRotation();
    const std::size_t buzzes = engine::Haptics::Current().Requests().size();
    // The empty mask keeps the citizen alive although it stands only 1 unit away, so what follows
    // comes from the blast itself and not from anything it hit.
    Blast(kBlast, engine::Json::array()).GetGameObject().SetActive(true);
    EXPECT_EQ(citizen._aliveState, AliveState::Alive);
    ASSERT_EQ(engine::Haptics::Current().Requests().size(), buzzes + 1);
    EXPECT_EQ(engine::Haptics::Current().Requests().back().type, engine::HapticType::Warning);
    const auto& drops = engine::Camera::Main()->GetComponent<engine::WaterDropsEffect>()->GetDrops();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].screenPoint, (glm::vec2{engine::Screen::width / 2.0f, engine::Screen::height / 2.0f}));
    EXPECT_EQ(drops[0].duration, 0.5f);
    engine.Step(10);
    EXPECT_NE(View().GetRotation(), still) << "shaking";
    Seconds(1.0);
    // The angle, in radians, is that of the rotation still separating the view from where it
    // began, so 0 means the shake has given the camera back its old rotation.
    EXPECT_NEAR(glm::angle(View().GetRotation() * glm::inverse(still)), 0.0f, 1e-3f) << "and back where it was";
}

TEST_F(HazardsTest, TheDoorBlastsBodiesAwayFromAnythingButAZombie) {
    auto& door = Create("Door");
    door.SetActive(false);
    door.GetTransform().SetPosition(kBlast);
    door.AddComponent<engine::BoxCollider>().size = {4, 3, 0.3f};
    Create("Sparks").SetActive(false);
    auto& blasting = door.AddComponent<DoorCollision>();
    Set(blasting, "explousionVFX", "/Sparks");
    Set(blasting, "power", 20000.0f);
    Set(blasting, "radius", 6.0f);
    door.SetActive(true);
    auto& crate = Create("Crate");
    // About 3.6 units from the door, the crate is inside the blast radius of 6 but beyond the
    // door's end at x offset 2, so neither runner pushes it on its way to the door.
    crate.GetTransform().SetPosition(kBlast + vec3{3, 0, -2});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    Zombie& zombie = Enemy<SetupedZombie>("Runner", ObjectType::Zombie, kBlast - vec3{0, 0, 3});
    zombie.GetGameObject().AddComponent<engine::BoxCollider>().size = {1, 2, 1};
    zombie.GetGameObject().AddComponent<engine::Rigidbody>().SetUseGravity(false);
    zombie.GetGameObject().SetActive(true);
    zombie.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 20});
    // At 20 units a second the zombie covers the 3 units to the door in well under this time, so
    // the sparks staying off cannot be put down to it arriving late.
    Seconds(0.5);
    EXPECT_FALSE(At("/Sparks").IsActiveSelf()) << "a zombie running into the door blasts nothing";
    EXPECT_EQ(crate.GetComponent<engine::Rigidbody>()->GetVelocity(), vec3(0.0f));
    auto& car = Create("Rammer");
    // Subtracting -1.5 puts the rammer at x offset +1.5. One unit wide, it still meets the door's
    // end, while keeping clear of the zombie in the middle.
    car.GetTransform().SetPosition(kBlast - vec3{-1.5f, 0, 3});
    car.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    car.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    car.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 20});
    Seconds(0.5);
    EXPECT_TRUE(At("/Sparks").IsActiveSelf());
    const vec3 thrown = crate.GetComponent<engine::Rigidbody>()->GetVelocity();
    EXPECT_GT(thrown.x, 0.0f) << "away from the door";
    // Crate and door have their centres at the same height, so the upward speed comes from a lift
    // in the blast and not from the direction between them.
    EXPECT_GT(thrown.y, 0.0f) << "and lifted";

    // The effect gone (a one-shot effect removes itself), the door still blasts at the next ram.
    engine::Destroy(At("/Sparks"));
    // The crate is stopped and put back before the second ram, so a positive x speed afterwards
    // can only come from a new blast.
    crate.GetComponent<engine::Rigidbody>()->SetVelocity(vec3(0.0f));
    crate.GetTransform().SetPosition(kBlast + vec3{3, 0, -2});
    car.GetTransform().SetPosition(kBlast - vec3{-1.5f, 0, 3});
    car.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 20});
    Seconds(0.5);
    EXPECT_GT(crate.GetComponent<engine::Rigidbody>()->GetVelocity().x, 0.0f) << "blasted again";
}

TEST_F(HazardsTest, OneObstacleShakesAtATimeAndOnlyWhenTheTruckOrABulletStrikesIt) {
    auto obstacle = [&](const std::string& name, vec3 position) -> engine::GameObject& {
        auto& object = Create(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
        Set(object.AddComponent<Obstacle>(), "bType", "Large");
        object.SetActive(true);
        return object;
    };
    engine::GameObject& first = obstacle("First", kBlast);
    // Five units apart, the obstacles are far enough from each other that a striker sent at one
    // cannot touch the other.
    engine::GameObject& second = obstacle("Second", kBlast + vec3{5, 0, 0});
    // A body that runs into the obstacle at `at` and is gone again.
    auto strike = [&](vec3 at, const std::string& tag, bool bullet) {
        auto& body = Create("Striker");
        body.tag = tag;
        body.GetTransform().SetPosition(at - vec3{0, 0, 2});
        body.AddComponent<engine::SphereCollider>().radius = 0.3f;
        body.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        body.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 20});
        if (bullet) body.AddComponent<Bullet>();
        // Eight frames at 20 units a second cover about 2.7 units. Contact comes after 1.2, since
        // the gap of 2 is shortened by the box's half size of 0.5 and the striker's radius of 0.3.
        engine.Step(8);
        engine::Destroy(body);
        // One more frame lets the destruction take effect before the next striker appears.
        engine.Step();
    };
    // The comparison is exact, so an obstacle that has finished shaking must be put back at
    // precisely its old position, not merely near it.
    auto still = [](const engine::GameObject& object, vec3 at) { return object.GetTransform().GetPosition() == at; };
    const vec3 secondAt = kBlast + vec3{5, 0, 0};
    strike(secondAt, "Untagged", false);
    EXPECT_FALSE(Obstacle::shaking) << "a stray body shakes nothing";
    EXPECT_TRUE(still(second, secondAt));
    strike(kBlast, "Truck", false);
    EXPECT_TRUE(Obstacle::shaking);
    EXPECT_FALSE(still(first, kBlast));
    // The striker keeps the tag "Untagged", so it is the Bullet component alone that qualifies it.
    // The first obstacle is still shaking at this point, which is why the second ignores the hit.
    strike(secondAt, "Untagged", true);
    EXPECT_TRUE(still(second, secondAt)) << "one shake at a time in the whole game";
    Seconds(0.5);
    EXPECT_FALSE(Obstacle::shaking);
    EXPECT_TRUE(still(first, kBlast)) << "back where it stood";
    // The same strike that was ignored above now works, because the first shake has ended and
    // cleared the shared flag.
    strike(secondAt, "Untagged", true);
    EXPECT_FALSE(still(second, secondAt)) << "a bullet shakes it too";
    // The flag is static, so an obstacle switched off in mid-shake without clearing it would keep
    // all the others from shaking from then on.
    second.SetActive(false);
    EXPECT_FALSE(Obstacle::shaking) << "a shake cut short hands the shake back";
}

}  // namespace
