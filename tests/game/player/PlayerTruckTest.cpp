/*
 * Checks how the player's truck spends its budget of hits, burns, flashes, loses the level and
 * clears cars from the road. Contacts are handed straight to OnCollisionEnter and OnTriggerEnter,
 * so no bodies have to meet, while engine steps let the flash, the fire's time and the removals
 * run. A loss is read from the truck itself, the wreck, and the haptics and analytics recorded by
 * the local services. Trucks are put together by MakeTruck, which fills their object references
 * through the type registry.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Label.h"
#include "game/RegisterGameTypes.h"
#include "game/enemies/Bullet.h"
#include "game/flow/UIInstance.h"
#include "game/player/PlayerTruck.h"
#include "game/player/ThrowObject.h"
#include "game/world/SpawnManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::GameObject;

// A truck on a scene with a failure panel, fed contacts directly so each rule is seen on its own.
class PlayerTruckTest : public testing_support::EngineTest {
protected:
    // Types are registered before MakeTruck looks PlayerTruck up in the registry. The ui object is
    // inactive while its panel is attached, so UIInstance wakes with loosePanel already set.
    PlayerTruckTest() {
        RegisterGameTypes();
        engine::OpenLocalServices(folder.path);
        engine.AddSystem<engine::PhysicsSystem>();
        engine.AddSystem<engine::TweenSystem>();
        auto& ui = Create("ui");
        ui.SetActive(false);
        auto& panel = Create("failed", &ui.GetTransform());
        panel.SetActive(false);
        Create("caption", &panel.GetTransform()).AddComponent<engine::Label>();
        ui.AddComponent<UIInstance>().loosePanel = &panel;
        ui.SetActive(true);

        fire = &Create("fire");
        wreck = &Create("wreck");
        truck = &MakeTruck("truck", *fire, *wreck);
        truck->speed = 500.0f;
        // White has green at 1 and red has it at 0, so the green channel alone tells how far a
        // flash has gone.
        truck->GetComponent<engine::MeshRenderer>()->GetMaterial().SetColor(engine::Color::White());
        engine.Step();  // the truck's first frame
        bullet = &Create("bullet");
        bullet->AddComponent<Bullet>();
        thrown = &Create("bottle");
        thrown->AddComponent<ThrowObject>();
    }

    // An active truck, created this frame, with `burning` under it and `wrecked` apart from it.
    PlayerTruck& MakeTruck(const std::string& name, GameObject& burning, GameObject& wrecked) {
        // The object stays inactive until its fields are loaded, so the truck does not start with
        // its fire, wreck or renderer unset. No frame is run here: a caller that wants a truck
        // past its first frame has to step the engine.
        auto& object = Create(name);
        object.SetActive(false);
        object.AddComponent<engine::BoxCollider>().size = {2, 1.5f, 5};
        object.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        object.AddComponent<engine::MeshRenderer>();
        burning.GetTransform().SetParent(&object.GetTransform(), false);
        burning.SetActive(false);
        wrecked.SetActive(false);
        auto& made = object.AddComponent<PlayerTruck>();
        engine::LoadContext load;
        // Stands in for a scene's lookup of objects by path: "fire" and "wreck" give the two
        // objects passed in, and anything else the truck's own object, from which `rend` is
        // filled. It captures locals by reference, so it must not be used after MakeTruck returns.
        load.resolve = [&](const std::string& path, const engine::LoadContext::Assign& assign) {
            return assign(path == "fire" ? burning : path == "wreck" ? wrecked : object);
        };
        const auto* type = engine::TypeRegistry::Instance().Find<PlayerTruck>();
        EXPECT_FALSE(type->FindField("fireTemplate")->load(made, "fire", load));
        EXPECT_FALSE(type->FindField("part")->load(made, "wreck", load));
        EXPECT_FALSE(type->FindField("rend")->load(made, "truck", load));
        object.SetActive(true);
        return made;
    }

    void HitBy(GameObject& other) { HitBy(*truck, other); }
    // Fills in just the other object of the contact; points, normals and speeds are left at their
    // defaults, so these tests say nothing about rules that would read them.
    static void HitBy(PlayerTruck& target, GameObject& other) {
        engine::Collision contact;
        contact.gameObject = &other;
        target.OnCollisionEnter(contact);
    }
    static std::size_t Haptics() { return engine::Haptics::Current().Requests().size(); }
    // Counts whatever has been reported to analytics, not failures by name, so a new report from
    // the truck would change the numbers expected here.
    static std::size_t Failures() { return engine::Analytics::Current().Reported().size(); }
    float Green() const { return Green(*truck); }
    static float Green(PlayerTruck& target) { return target.GetComponent<engine::MeshRenderer>()->GetMaterial().GetColor().g; }

    TempDirectory folder;
    PlayerTruck* truck;
    GameObject* fire;
    GameObject* wreck;
    GameObject* bullet;
    GameObject* thrown;
};

// The speed is multiplied by the fixed step of 0.02 s, so 500 comes out as 10 units a second.
TEST_F(PlayerTruckTest, DrivesForwardAtItsSpeedTimesTheStep) {
    engine.RunFor(0.5);
    const glm::vec3 velocity = truck->GetComponent<engine::Rigidbody>()->GetVelocity();
    EXPECT_NEAR(velocity.z, 500.0f * 0.02f, 1e-3f);
    EXPECT_FLOAT_EQ(velocity.x, 0.0f);
}

TEST_F(PlayerTruckTest, TheFifteenthHitLosesTheLevel) {
    // Turns false when the truck is destroyed. After the last step the plain `truck` pointer must
    // not be followed, so the check goes through this instead.
    engine::Ref<PlayerTruck> alive = *truck;
    // Odd hits are bullets and even ones the bottle, and both cost one: fourteen leave 1 of the
    // budget of 15, and the next brings it to 0.
    for (int hit = 1; hit < 15; ++hit) HitBy(hit % 2 ? *bullet : *thrown);
    EXPECT_FALSE(truck->dead);
    EXPECT_EQ(Failures(), 0u);
    HitBy(*bullet);
    EXPECT_TRUE(truck->dead);
    EXPECT_EQ(Failures(), 1u);
    EXPECT_TRUE(wreck->IsActiveSelf());
    EXPECT_EQ(Haptics(), 16u) << "fifteen hits and the failure's own";
    engine.Step();
    EXPECT_FALSE(alive) << "the truck stops acting from the next frame";
}

// A fire costs two, so three leave 15 − 6 = 9. Eight hits bring that to 1 and the ninth to 0,
// where the level is lost.
TEST_F(PlayerTruckTest, FiresAloneNeverLoseButTheNextHitDoes) {
    for (int fires = 0; fires < 3; ++fires) truck->Fire();
    EXPECT_EQ(truck->shootsToKill, 9);
    EXPECT_TRUE(fire->IsActiveSelf());
    for (int hit = 0; hit < 8; ++hit) HitBy(*bullet);
    EXPECT_FALSE(truck->dead);
    HitBy(*bullet);
    EXPECT_TRUE(truck->dead);
}

TEST_F(PlayerTruckTest, SevenFiresTakeTheBudgetBelowZeroWithoutALoss) {
    // The seventh fire leaves 15 − 14 = 1 and the eighth −1. The budget passes zero without a
    // loss, since the loss belongs to a hit.
    for (int fires = 0; fires < 8; ++fires) truck->Fire();
    EXPECT_EQ(truck->shootsToKill, -1);
    EXPECT_FALSE(truck->dead);
    engine.RunFor(4.1);
    EXPECT_FALSE(fire->IsActiveSelf()) << "the fire goes out after four seconds";
}

// A flash is reddest at half a second and over after one. Had the hit at 0.3 s started it again,
// 0.8 s would be the reddest moment and green near 0; above 0.4 it must be the first flash fading.
// The hit itself still costs one, hence 13. The third hit comes at 1.1 s, so 0.5 s later its own
// flash is at its reddest.
TEST_F(PlayerTruckTest, AHitDuringAFlashStartsNoSecondFlash) {
    HitBy(*bullet);
    engine.RunFor(0.3);
    HitBy(*bullet);
    EXPECT_EQ(truck->shootsToKill, 13);
    engine.RunFor(0.5);  // 0.8 s into the first flash: on its way back from red
    EXPECT_GT(Green(), 0.4f);
    engine.RunFor(0.3);
    HitBy(*bullet);  // after the flash's second: a new one
    engine.RunFor(0.5);
    EXPECT_LT(Green(), 0.1f);
}

// Set on fire or hit in the frame it is made, before its first frame has run, the truck burns,
// flashes and loses as it would later on.
TEST_F(PlayerTruckTest, FireAndHitsBeforeItsFirstFrameActAsAfterIt) {
    GameObject& otherFire = Create("other fire");
    GameObject& otherWreck = Create("other wreck");
    PlayerTruck& fresh = MakeTruck("fresh truck", otherFire, otherWreck);
    // No step lies between making the truck and this call, so whatever Fire uses has to be ready
    // without the truck's first frame.
    fresh.Fire();
    EXPECT_EQ(fresh.shootsToKill, 13);
    EXPECT_TRUE(otherFire.IsActiveSelf());
    engine.RunFor(0.5);
    EXPECT_LT(Green(fresh), 0.1f) << "the flash reached red";

    PlayerTruck& another = MakeTruck("another truck", Create("third fire"), Create("third wreck"));
    for (int hit = 0; hit < 15; ++hit) HitBy(another, *bullet);
    EXPECT_TRUE(another.dead);
    // One report in total: the burning truck above has not lost, and the fifteen hits on this one
    // report a single failure.
    EXPECT_EQ(Failures(), 1u);
}

TEST_F(PlayerTruckTest, AnythingElseThatHitsItChangesNothing) {
    HitBy(Create("lamp post"));
    EXPECT_EQ(truck->shootsToKill, 15);
    EXPECT_EQ(Haptics(), 0u);
}

TEST_F(PlayerTruckTest, AZombieCarReachingItIsTakenOffTheRoad) {
    auto& car = Create("car");
    car.tag = "ZombieCar";
    auto& collider = car.AddComponent<engine::BoxCollider>();
    // The list is static and shared by the game, so the test puts the car there itself; the truck
    // must both take it off the list and switch it off.
    SpawnManager::cars = {&car};
    truck->OnTriggerEnter(collider);
    EXPECT_TRUE(SpawnManager::cars.empty());
    EXPECT_FALSE(car.IsActiveSelf());
    EXPECT_EQ(truck->shootsToKill, 15);
}

// It breaks apart on that contact too, once the truck has counted it: nothing thrown stays lodged
// in the truck's body. Anything else it meets leaves it whole.
TEST_F(PlayerTruckTest, AThrownObjectHurtsOnlyOnItsFirstContactWithTheTruckAndBreaksApartThere) {
    engine::Collision withGround;
    withGround.gameObject = &Create("ground");
    thrown->GetComponent<ThrowObject>()->OnCollisionEnter(withGround);
    engine.Step();
    ASSERT_TRUE(thrown->IsActiveSelf());
    engine::Collision withTruck;
    withTruck.gameObject = &truck->GetGameObject();
    // The bottle hears of the contact before the truck does. Its removal therefore has to wait for
    // the end of the frame's physics, or the truck would find no ThrowObject on it and count
    // nothing.
    thrown->GetComponent<ThrowObject>()->OnCollisionEnter(withTruck);
    HitBy(*thrown);  // the same contact, seen from the truck's side
    EXPECT_EQ(truck->shootsToKill, 14);
    EXPECT_TRUE(thrown->IsActiveSelf()) << "until the frame's physics is over";
    engine.Step();
    EXPECT_EQ(thrown->GetComponent<ThrowObject>(), nullptr);
    EXPECT_FALSE(thrown->IsActiveSelf());
    // The bottle has lost its ThrowObject, so to the truck it is now like the lamp post and the
    // budget stays at 14.
    HitBy(*thrown);
    EXPECT_EQ(truck->shootsToKill, 14);
}

}  // namespace
