#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/AnimationEvents.h"
#include "game/enemies/Bottle.h"
#include "game/enemies/MaroderController.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using engine::GameObject;
using glm::vec3;

// A marauder at the origin whose animated model carries the throw events, a bottle in each hand
// (each with its fire), and a fresh-bottle template; the truck is placed by each test.
class BottleThrowTest : public enemy_fixture::EnemyTest {
protected:
    BottleThrowTest() : maroder(Enemy<MaroderController>("Marauder", ObjectType::Marodeur)) {
        Skeleton(maroder.GetTransform(), 0.0f);
        for (const char* hand : {"RightHand", "LeftHand"}) Arm(std::string("/Marauder/Hips/") + hand + "/Molotov");
        Set(maroder, "rightMolotov", "/Marauder/Hips/RightHand/Molotov");
        Set(maroder, "leftMolotov", "/Marauder/Hips/LeftHand/Molotov");
        events = &maroder.GetGameObject().AddComponent<AnimationEvents>();
        Set(*events, "maroder", "/Marauder");
        events->_bottleTemplate = templates.Write("Molotov", R"json({
            "name": "Molotov (fresh)",
            "components": [{"type": "Bottle", "fields": {"particle": "/Molotov (fresh)/Fire"}}],
            "children": [{"name": "Fire", "active": false}]})json");
    }

    void Arm(const std::string& path) {
        GameObject& bottle = At(path);
        Create("Fire", &bottle.GetTransform()).SetActive(false);
        Set(bottle.AddComponent<Bottle>(), "particle", path + "/Fire");
    }
    // Switches the marauder on and runs the model's first frame.
    void SwitchOn(const char* state) {
        Set(maroder, "state", state);
        maroder.GetGameObject().SetActive(true);
        engine.Step();
    }
    void Throwing() { EXPECT_TRUE(engine::TypeRegistry::Instance().CallByName(*events, "Throwing")); }

    MaroderController& maroder;
    AnimationEvents* events;
};

TEST_F(BottleThrowTest, ABottleAtThreeUnitsFliesOneSecondOfRealTimeUnderSlowMotion) {
    PlayerTruck& truck = Truck({0, 0, 3});
    engine::Time::timeScale = 0.2f;
    SwitchOn("left");
    Throwing();
    GameObject& bottle = At("/Molotov");
    engine.RunFor(0.95);
    EXPECT_TRUE(bottle.IsActiveSelf()) << "still in flight";
    EXPECT_EQ(truck.shootsToKill, 15);
    engine.RunFor(0.1);
    EXPECT_FALSE(bottle.IsActiveSelf());
    EXPECT_LT(glm::distance(bottle.GetTransform().GetPosition(), vec3(0, 0, 8)), 1e-3f) << "five units past the truck";
    EXPECT_EQ(truck.shootsToKill, 13);
    EXPECT_TRUE(At("/Truck/Fire").IsActiveSelf());
    EXPECT_TRUE(At("/Fire").IsActiveSelf()) << "its fire stays behind, on its own";
}

// The new bottle comes a second of game time after the throw: five seconds at a time scale of 0.2.
TEST_F(BottleThrowTest, AFreshBottleComesToTheThrowingHandASecondLater) {
    Truck({0, 0, 10});
    engine::Time::timeScale = 0.2f;
    SwitchOn("left");
    Throwing();
    engine.RunFor(4.9);
    EXPECT_EQ(At("/Marauder/Hips/LeftHand").GetTransform().GetChildCount(), 0);
    engine.RunFor(0.2);
    ASSERT_EQ(At("/Marauder/Hips/LeftHand").GetTransform().GetChildCount(), 1);
    EXPECT_EQ(At("/Marauder/Hips/LeftHand").GetTransform().GetChild(0).GetGameObject().name, "Molotov (fresh)");
}

TEST_F(BottleThrowTest, WithBothBottlesShownTheRightOneIsThrown) {
    Truck({0, 0, 10});
    SwitchOn("none");
    EXPECT_TRUE(At("/Marauder/Hips/LeftHand/Molotov").IsActiveSelf());
    EXPECT_TRUE(At("/Marauder/Hips/RightHand/Molotov").IsActiveSelf());
    Throwing();
    EXPECT_EQ(At("/Marauder/Hips/RightHand").GetTransform().GetChildCount(), 0);
    EXPECT_EQ(At("/Marauder/Hips/LeftHand").GetTransform().GetChildCount(), 1);
}

TEST_F(BottleThrowTest, ABottleBreakingFarFromTheTruckOnlyLeavesItsFire) {
    PlayerTruck& truck = Truck({0, 0, 30});
    SwitchOn("left");
    GameObject& bottle = At("/Marauder/Hips/LeftHand/Molotov");
    bottle.GetComponent<Bottle>()->Broke();
    EXPECT_EQ(truck.shootsToKill, 15);
    EXPECT_FALSE(At("/Truck/Fire").IsActiveSelf());
    EXPECT_FALSE(bottle.IsActiveSelf());
    GameObject& fire = At("/Fire");
    EXPECT_TRUE(fire.IsActiveInHierarchy());
    EXPECT_LT(glm::distance(fire.GetTransform().GetPosition(), bottle.GetTransform().GetPosition()), 1e-4f);
}

TEST_F(BottleThrowTest, ATruckOfTwoCollidersBurnsOnceForEach) {
    PlayerTruck& truck = Truck({0, 0, 4});
    GameObject& cab = Create("Cab", &truck.GetTransform());
    cab.SetActive(false);
    cab.GetTransform().SetLocalPosition({0, 1.5f, 1});
    cab.AddComponent<engine::BoxCollider>().size = {2, 1, 2};
    cab.SetActive(true);
    SwitchOn("left");
    engine.Step();  // the cab joins the world
    At("/Marauder/Hips/LeftHand/Molotov").GetComponent<Bottle>()->Broke();
    EXPECT_EQ(truck.shootsToKill, 11);
}

// A throw clip that also breaks the bottle by an event breaks it twice: once in the hand's reach
// and once where its flight ends.
TEST_F(BottleThrowTest, ABreakEventAndTheFlightsEndBreakTheSameBottleTwice) {
    PlayerTruck& truck = Truck({0, 0, 3});
    SwitchOn("left");
    Throwing();
    engine.Step();
    EXPECT_TRUE(engine::TypeRegistry::Instance().CallByName(*events, "Broke"));
    EXPECT_EQ(truck.shootsToKill, 13);
    engine.RunFor(1.1);
    EXPECT_EQ(truck.shootsToKill, 11);
}

TEST_F(BottleThrowTest, ABreakEventBeforeAnyThrowBreaksNothing) {
    PlayerTruck& truck = Truck({0, 0, 3});
    SwitchOn("left");
    EXPECT_TRUE(engine::TypeRegistry::Instance().CallByName(*events, "Broke"));
    EXPECT_EQ(truck.shootsToKill, 15);
    EXPECT_TRUE(At("/Marauder/Hips/LeftHand/Molotov").IsActiveSelf());
}

// Called before the model's first frame, the event finds no bottle in hand yet and throws nothing.
TEST_F(BottleThrowTest, AThrowEventBeforeTheFirstFrameThrowsNothing) {
    PlayerTruck& truck = Truck({0, 0, 3});
    Set(maroder, "state", "left");
    maroder.GetGameObject().SetActive(true);
    Throwing();
    engine.RunFor(2.0);
    EXPECT_EQ(truck.shootsToKill, 15);
    EXPECT_EQ(At("/Marauder/Hips/LeftHand").GetTransform().GetChildCount(), 1);
}

}  // namespace
