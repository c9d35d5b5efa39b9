/*
 * Checks what a hit on an enemy's hit box does to the box, its limb and the enemy. Each test
 * builds boxes with HitBox, switches the zombie on, then hits a box in one of two ways: Shoot
 * feeds the bullet's collider to the trigger handler, and Explode calls Damage directly. The
 * difference matters because the first bullet latches a box against further bullets, while
 * explosions pass the latch. Results are read from the blood objects in the scene, the animator's
 * flags, the zombie's state and the limb's velocity after one physics step.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "game/enemies/CollisionController.h"
#include "game/enemies/RagdollHelper.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using engine::GameObject;
using glm::vec3;

// A zombie at the origin; hit boxes are added per test, each with its limb ready to fly off, and
// a bullet stands beside it to be fed to the boxes' triggers.
class CollisionControllerTest : public enemy_fixture::EnemyTest {
protected:
    CollisionControllerTest() : zombie(Enemy<Zombie>("Zombie", ObjectType::Zombie)) {
        bullet = &Create("Bullet");
        bullet->SetActive(false);  // colliders read their settings when they join the world
        auto& collider = bullet->AddComponent<engine::BoxCollider>();
        collider.isTrigger = true;
        collider.size = {0.05f, 0.05f, 0.05f};
        // Five units away from the zombie, the bullet touches no box by itself, so the hits in the
        // tests are the ones Shoot makes.
        bullet->GetTransform().SetPosition({0, 1.5f, -5});
        bullet->SetActive(true);
    }

    void Shoot(CollisionController& box) { box.OnTriggerEnter(*bullet->GetComponent<engine::BoxCollider>()); }
    // The box's own object is passed as the hitter, so the sideways offset between hitter and box
    // is zero and the limb gets no sideways push.
    void Explode(CollisionController& box) { box.Damage(box.GetGameObject()); }

    // The velocity a resting limb has after exactly one physics step.
    vec3 VelocityAfterOneStep(GameObject& limb) {
        // A frame need not contain a physics step, above all in slow motion, so frames run until
        // the step counter moves. Reading sooner would give the velocity before the force has
        // acted.
        const long long before = engine::Time::fixedStepCount;
        while (engine::Time::fixedStepCount == before) engine.Step();
        return limb.GetComponent<engine::Rigidbody>()->GetVelocity();
    }

    Zombie& zombie;
    GameObject* bullet;
};

TEST_F(CollisionControllerTest, TwoBulletsThroughTheBodyBleedAndFlinchOnlyForTheFirst) {
    CollisionController& body = HitBox(zombie, "Torso", BodyParts::Body, {0, 1.2f, 0});
    zombie.GetGameObject().SetActive(true);
    Shoot(body);
    EXPECT_EQ(BloodSpilt(), 1);
    EXPECT_TRUE(AnimatorOf(zombie).GetBool("Hit"));
    engine.RunFor(0.1);
    Shoot(body);
    EXPECT_EQ(BloodSpilt(), 1);
    engine.RunFor(0.167);  // 0.267 s after the first bullet: a second flinch would still run
    EXPECT_FALSE(AnimatorOf(zombie).GetBool("Hit"));
    EXPECT_TRUE(body.GetGameObject().IsActiveSelf()) << "a body box never breaks";
    EXPECT_EQ(zombie._aliveState, AliveState::Alive);
}

TEST_F(CollisionControllerTest, ExplosionsStillReachALatchedBodyBox) {
    CollisionController& body = HitBox(zombie, "Torso", BodyParts::Body, {0, 1.2f, 0});
    zombie.GetGameObject().SetActive(true);
    Shoot(body);
    // By 0.3 s the bullet's flinch is over, so the Hit flag below can only come from the
    // explosion.
    engine.RunFor(0.3);
    Explode(body);
    EXPECT_EQ(BloodSpilt(), 2);
    EXPECT_TRUE(AnimatorOf(zombie).GetBool("Hit"));
}

// Straight up is v = (0, 1, 0); times the force of 10, over one step of 0.02 s on a limb of mass 1,
// that gives 0.2 units per second.
TEST_F(CollisionControllerTest, ALimbInAnExplosionFliesStraightUpAndOnlyALegMakesTheEnemyCrawl) {
    struct Case {
        BodyParts part;
        vec3 offset;
        bool crawls;
    };
    // The hand comes first because both cases share one zombie: after the leg, Climb would already
    // be set and the hand's false could not be checked.
    for (const Case& c : {Case{BodyParts::Hand, {0.3f, 1.0f, 0}, false}, Case{BodyParts::Leg, {-1.0f, 0.4f, 0}, true}}) {
        const std::string name = Name(c.part);
        SCOPED_TRACE(name);
        CollisionController& box = HitBox(zombie, name, c.part, c.offset);
        zombie.GetGameObject().SetActive(true);
        Explode(box);
        GameObject& limb = Limb(name);
        EXPECT_TRUE(limb.IsActiveInHierarchy());
        EXPECT_EQ(limb.GetTransform().GetParent(), nullptr);
        EXPECT_FALSE(box.GetGameObject().IsActiveSelf());
        const vec3 velocity = VelocityAfterOneStep(limb);
        EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
        EXPECT_NEAR(velocity.y, 0.2f, 1e-4f);
        EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
        EXPECT_EQ(AnimatorOf(zombie).GetBool("Climb"), c.crawls);
        EXPECT_EQ(zombie._aliveState, AliveState::Alive);
    }
}

TEST_F(CollisionControllerTest, AHandIsPushedTenTimesItsOffsetFromTheHitterSideways) {
    CollisionController& hand = HitBox(zombie, "Hand", BodyParts::Hand, {0.3f, 1.0f, 0});
    zombie.GetGameObject().SetActive(true);
    // The offset is hitter minus box: (0.5, 1.0, -0.2) - (0.3, 1.0, 0) = (0.2, 0, -0.2). The hand
    // therefore flies towards the side the bullet is on.
    bullet->GetTransform().SetPosition({0.5f, 1.0f, -0.2f});
    Shoot(hand);
    const vec3 velocity = VelocityAfterOneStep(Limb("Hand"));
    // v = (0.2 × 10, 1, -0.2 × 10), times the force of 10, over one step of 0.02 s on a mass of 1.
    EXPECT_NEAR(velocity.x, 0.4f, 1e-4f);
    EXPECT_NEAR(velocity.y, 0.2f, 1e-4f);
    EXPECT_NEAR(velocity.z, -0.4f, 1e-4f);
}

TEST_F(CollisionControllerTest, AHeadShotUnderSlowMotionPushesTheHeadFiveTimesHarder) {
    zombie.GetGameObject().SetActive(true);
    struct Case {
        const char* box;
        float timeScale;
        float x;  // apart, so the flying heads never touch
    };
    // The first head already kills the zombie, yet the second still breaks off, so one enemy
    // serves both cases. The step length stays at 0.02 s, so the expected speeds are 0.2 / 1 = 0.2
    // and 0.2 / 0.2 = 1.
    for (const Case& c : {Case{"Head", 1.0f, 0.0f}, Case{"Slow Head", 0.2f, 3.0f}}) {
        SCOPED_TRACE(c.box);
        engine::Time::timeScale = c.timeScale;
        CollisionController& head = HitBox(zombie, c.box, BodyParts::Head, {c.x, 1.7f, 0});
        Explode(head);
        EXPECT_NEAR(VelocityAfterOneStep(Limb(c.box)).y, 0.2f / c.timeScale, 1e-3f);
    }
}

TEST_F(CollisionControllerTest, AHeadShotKillsWithALightHapticAndTheHeadFliesOff) {
    CollisionController& head = HitBox(zombie, "Head", BodyParts::Head, {0, 1.7f, 0});
    zombie.GetGameObject().SetActive(true);
    Shoot(head);
    EXPECT_EQ(zombie._aliveState, AliveState::Dead);
    EXPECT_EQ(SpawnManager::killedZombies, 1);
    EXPECT_EQ(MultikillCounter::countOfKill, 1);
    // The test controller has one state and no transitions, so nothing consumes the trigger and it
    // can still be read.
    EXPECT_TRUE(AnimatorOf(zombie).GetTrigger("Die"));
    const auto& haptics = engine::Haptics::Current().Requests();
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(haptics.front().type, engine::HapticType::Light);
    EXPECT_TRUE(haptics.front().vibrationFallback);
    EXPECT_TRUE(Limb("Head").IsActiveInHierarchy());
    EXPECT_FALSE(head.GetGameObject().IsActiveSelf());
}

TEST_F(CollisionControllerTest, ARagdollWithoutAControllerShowsUpWhileTheEnemyDiesAsUsual) {
    CollisionController& head = HitBox(zombie, "Head", BodyParts::Head, {0, 1.7f, 0});
    // The order counts: Ragdoll looks up the enemy's Hips by path, so the skeleton must exist
    // first, and the head's helper path needs the ragdoll in turn.
    Skeleton(zombie.GetTransform(), 20.0f);
    RagdollHelper& ragdoll = Ragdoll(zombie.GetGameObject());
    Set(head, "helper", "/Zombie/Ragdoll");
    zombie.GetGameObject().SetActive(true);
    Shoot(head);
    EXPECT_TRUE(ragdoll.GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(ragdoll.GetTransform().GetParent(), nullptr);
    // The path starts at /Ragdoll because the ragdoll has left the zombie, which also keeps it
    // active when the zombie is switched off. Its own head is hidden, as the broken head flies
    // separately.
    EXPECT_FALSE(engine::ObjectPath::Find(engine.ActiveScene(), "/Ragdoll/Hips/Spine/Head").front()->IsActiveSelf());
    EXPECT_TRUE(zombie.GetGameObject().IsActiveSelf());
    // The zombie is switched off 3 s after its death: still on at 2.9 s, off at 3.1 s.
    engine.RunFor(2.9);
    EXPECT_TRUE(zombie.GetGameObject().IsActiveSelf());
    engine.RunFor(0.2);
    EXPECT_FALSE(zombie.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(ragdoll.GetGameObject().IsActiveSelf()) << "the ragdoll stays until the scene ends";
}

TEST_F(CollisionControllerTest, AHeadThatTakesTwoHitsIsLatchedByABulletAndBrokenByAnExplosion) {
    CollisionController& head = HitBox(zombie, "Head", BodyParts::Head, {0, 1.7f, 0});
    Set(head, "shootsToKill", 2);
    zombie.GetGameObject().SetActive(true);
    // The latch lets one of the three bullets count, which leaves the head one hit short of its
    // two. The explosion below supplies the second.
    for (int bullets = 0; bullets < 3; ++bullets) Shoot(head);
    EXPECT_EQ(BloodSpilt(), 1);
    EXPECT_EQ(zombie._aliveState, AliveState::Alive);
    EXPECT_FALSE(Limb("Head").IsActiveSelf());
    Explode(head);
    EXPECT_EQ(BloodSpilt(), 2);
    EXPECT_EQ(zombie._aliveState, AliveState::Dead);
    EXPECT_TRUE(Limb("Head").IsActiveInHierarchy());
}

TEST_F(CollisionControllerTest, EveryBrokenLimbVanishesTwoSecondsAfterItFlewOff) {
    CollisionController& hand = HitBox(zombie, "Hand", BodyParts::Hand, {0.3f, 1.0f, 0});
    CollisionController& leg = HitBox(zombie, "Leg", BodyParts::Leg, {0.1f, 0.4f, 0});
    zombie.GetGameObject().SetActive(true);
    Shoot(hand);
    // The limbs break half a second apart to show that each has its own timer. The hand is checked
    // at 1.95 and 2.05 s, when the leg has flown for only 1.55 s, and the leg goes by 2.55 s, at
    // an age of 2.05 s.
    engine.RunFor(0.5);
    Explode(leg);
    engine.RunFor(1.45);
    EXPECT_TRUE(Limb("Hand").IsActiveSelf());
    engine.RunFor(0.1);
    EXPECT_FALSE(Limb("Hand").IsActiveSelf());
    EXPECT_TRUE(Limb("Leg").IsActiveSelf());
    engine.RunFor(0.5);
    EXPECT_FALSE(Limb("Leg").IsActiveSelf());
}

TEST_F(CollisionControllerTest, ABodyMovingThroughTheBoxCountsAsOneHit) {
    CollisionController& body = HitBox(zombie, "Torso", BodyParts::Body, {0, 1.2f, 0});
    zombie.GetGameObject().SetActive(true);
    GameObject& shot = Create("Shot");
    shot.SetActive(false);
    shot.GetTransform().SetPosition({0, 1.2f, -1});
    // This collider is solid and the hit box is a trigger, so physics reports the contact without
    // stopping the shot.
    shot.AddComponent<engine::BoxCollider>().size = glm::vec3(0.05f);
    auto& flight = shot.AddComponent<engine::Rigidbody>();
    flight.SetUseGravity(false);
    shot.SetActive(true);
    flight.SetVelocity({0, 0, 2});
    // At 2 units per second the shot goes from z = -1 to about 1. It overlaps the box from -0.125
    // to 0.125, about six steps of 0.04 units, so a hit counted per step would spill more blood.
    engine.RunFor(1.0);
    EXPECT_GT(shot.GetTransform().GetPosition().z, 0.5f) << "through and out the other side";
    EXPECT_EQ(BloodSpilt(), 1) << "the contact reaches the box once, and the latch holds";
    EXPECT_TRUE(body.GetGameObject().IsActiveSelf());
}

}  // namespace
