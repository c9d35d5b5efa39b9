/*
 * Checks the marauder's behaviour through a full engine run: when it throws, which bottle it
 * keeps, and how it hands over to a ragdoll when it dies. The fixture builds one inactive marauder
 * with a skeleton and two bottles. A test sets fields by name first, then switches the object on,
 * since the controller acts on them at activation. Outcomes are read from animator parameters,
 * active flags and the static kill and spawn counters.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Rotation.h"
#include "engine/services/Haptics.h"
#include "game/enemies/MaroderController.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using engine::GameObject;

// A marauder at the origin holding a bottle in each hand of its skeleton, switched on by each test.
class MaroderControllerTest : public enemy_fixture::EnemyTest {
protected:
    // The skeleton is built before the two fields are set because they name bottles by their paths
    // inside it.
    MaroderControllerTest() : maroder(Enemy<MaroderController>("Marauder", ObjectType::Marodeur)) {
        Skeleton(maroder.GetTransform(), 20.0f);
        Set(maroder, "rightMolotov", "/Marauder/Hips/RightHand/Molotov");
        Set(maroder, "leftMolotov", "/Marauder/Hips/LeftHand/Molotov");
    }

    // Whether "Throw" was fired since the last look.
    bool Threw() {
        engine::Animator& animator = AnimatorOf(maroder);
        const bool fired = animator.GetTrigger("Throw");
        // The trigger is cleared after reading, so a throw already seen cannot satisfy a later
        // check.
        animator.ResetTrigger("Throw");
        return fired;
    }
    void SwitchOn() { maroder.GetGameObject().SetActive(true); }
    // Compares world poses, so it also holds once the ragdoll has left the marauder's hierarchy.
    static void ExpectSamePose(const std::string& ragdollPath, const std::string& bodyPath) {
        const engine::Transform& ragdoll = At(ragdollPath).GetTransform();
        const engine::Transform& body = At(bodyPath).GetTransform();
        EXPECT_LT(glm::distance(ragdoll.GetPosition(), body.GetPosition()), 1e-4f) << ragdollPath;
        EXPECT_LT(engine::Angle(ragdoll.GetRotation(), body.GetRotation()), 0.01f) << ragdollPath;
    }

    MaroderController& maroder;
};

TEST_F(MaroderControllerTest, ThrowsByTheDistanceTakenBeforeTheWait) {
    PlayerTruck& truck = Truck({0, 0, 14});
    SwitchOn();
    engine.RunFor(1.0);
    // The truck moves away in the middle of the wait. At 1.95 s nothing has been thrown, at 2.05 s
    // the throw comes although the truck is now at 20 units, so the distance that counts is the 14
    // from the start.
    truck.GetTransform().SetPosition({0, 0, 20});
    engine.RunFor(0.95);
    EXPECT_FALSE(Threw());
    engine.RunFor(0.1);
    EXPECT_TRUE(Threw()) << "the truck was at 14 units when the wait began";
    engine.RunFor(2.0);
    EXPECT_FALSE(Threw()) << "and at 20 when the next one began";
}

TEST_F(MaroderControllerTest, ADriverIsCountedEachTimeItIsEnabledAndNeverThrows) {
    Truck({0, 0, 5});
    // The type is set before activation. At 5 units the truck is nearer than the 14 at which the
    // other test sees a throw, so distance cannot be what holds the driver back.
    maroder.zombieType = ZombieType::Driver;
    SwitchOn();
    EXPECT_EQ(SpawnManager::spawnedMarodeurs, 1);
    engine.RunFor(5.0);
    EXPECT_FALSE(Threw());
    EXPECT_TRUE(At("/Marauder/Hips/RightHand/Molotov").IsActiveSelf());
    EXPECT_TRUE(At("/Marauder/Hips/LeftHand/Molotov").IsActiveSelf());
    maroder.SetEnabled(false);
    maroder.SetEnabled(true);
    EXPECT_EQ(SpawnManager::spawnedMarodeurs, 2);
}

TEST_F(MaroderControllerTest, TheThrowingHandKeepsItsBottle) {
    struct Case {
        const char* state;
        bool right;  // the bottle in the right hand stays
        bool left;
        bool rightParameter;
    };
    for (const Case& c : {Case{"left", false, true, false}, Case{"right", true, false, true}, Case{"none", true, true, false}}) {
        SCOPED_TRACE(c.state);
        Set(maroder, "state", c.state);
        // One marauder serves all three cases, so what the previous case hid or set is restored
        // before it is switched on again.
        At("/Marauder/Hips/RightHand/Molotov").SetActive(true);
        At("/Marauder/Hips/LeftHand/Molotov").SetActive(true);
        AnimatorOf(maroder).SetBool("Right", false);
        SwitchOn();
        EXPECT_EQ(At("/Marauder/Hips/RightHand/Molotov").IsActiveSelf(), c.right);
        EXPECT_EQ(At("/Marauder/Hips/LeftHand/Molotov").IsActiveSelf(), c.left);
        EXPECT_EQ(AnimatorOf(maroder).GetBool("Right"), c.rightParameter);
        // Switching off here makes the next SwitchOn a real activation, which is when the hand is
        // chosen.
        maroder.GetGameObject().SetActive(false);
    }
}

TEST_F(MaroderControllerTest, KillGivesWayToEveryRagdollAndCountsEachOfThemToo) {
    // Both ragdolls start as children of the marauder. Further down they are looked up at the
    // root, so Kill has to detach them, or they would be inactive along with their hidden parent.
    for (const char* name : {"Upper", "Lower"}) Set(Ragdoll(maroder.GetGameObject(), name), "controller", "/Marauder");
    Set(maroder, "ragdolls", engine::Json::array({"/Marauder/Upper", "/Marauder/Lower"}));
    SwitchOn();
    maroder.Kill();
    // The marauder and its two ragdolls make 3 kills in the multikill count, while the marauder
    // tally rises by 1.
    EXPECT_EQ(MultikillCounter::countOfKill, 3);
    EXPECT_EQ(SpawnManager::killedMarodeurs, 1);
    EXPECT_EQ(maroder._aliveState, AliveState::Dead);
    EXPECT_FALSE(maroder.GetGameObject().IsActiveSelf());
    EXPECT_FALSE(AnimatorOf(maroder).GetTrigger("Die")) << "no death animation";
    for (const char* name : {"Upper", "Lower"}) {
        SCOPED_TRACE(name);
        GameObject& ragdoll = At(std::string("/") + name);
        EXPECT_TRUE(ragdoll.IsActiveInHierarchy());
        ExpectSamePose(std::string("/") + name + "/Hips/Spine/Head", "/Marauder/Hips/Spine/Head");
    }
}

TEST_F(MaroderControllerTest, AHeadShotSwapsTheMarauderForItsHeadlessRagdollHoldingTheSameBottle) {
    CollisionController& head = HitBox(maroder, "Head", BodyParts::Head, {0, 1.7f, 0});
    Set(Ragdoll(maroder.GetGameObject()), "controller", "/Marauder");
    // The link runs both ways: the head's hit box knows the ragdoll, and the ragdoll knows the
    // marauder it replaces.
    Set(head, "helper", "/Marauder/Ragdoll");
    SwitchOn();
    head.Damage(head.GetGameObject());
    EXPECT_EQ(SpawnManager::killedMarodeurs, 1);
    EXPECT_EQ(MultikillCounter::countOfKill, 1);
    EXPECT_EQ(engine::Haptics::Current().Requests().size(), 1u);
    EXPECT_TRUE(Limb("Head").IsActiveInHierarchy());
    EXPECT_FALSE(maroder.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(At("/Ragdoll").IsActiveInHierarchy());
    EXPECT_FALSE(At("/Ragdoll/Hips/Spine/Head").IsActiveSelf());
    // No state is set in this test, so the bottle stays in the left hand by default and the
    // ragdoll has to match that.
    EXPECT_TRUE(At("/Ragdoll/Hips/LeftHand/Molotov").IsActiveSelf());
    EXPECT_FALSE(At("/Ragdoll/Hips/RightHand/Molotov").IsActiveSelf());
    ExpectSamePose("/Ragdoll/Hips/LeftHand/Molotov", "/Marauder/Hips/LeftHand/Molotov");
}

}  // namespace
