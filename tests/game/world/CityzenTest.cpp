/*
 * Brings one citizen into contact with a bullet, a car and a plain body, and also has it saved, to
 * check which touches kill it and how it then falls. The fixture makes the citizen and switches it
 * on; Visitor places a body inside its volume, and the contact is found when the engine steps.
 * What a visitor does depends on the component added to it before it is switched on, not on its
 * name. Deaths are told apart by the animator's trigger, the ragdoll and the shared counters.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenSystem.h"
#include "game/enemies/Bullet.h"
#include "game/world/CarController.h"
#include "tests/game/world/RoadFixture.h"

namespace {

using glm::vec3;

class CityzenTest : public road_fixture::RoadTest {
protected:
    CityzenTest() : citizen(Citizen("Citizen", {0, 0, 0})) { citizen.GetGameObject().SetActive(true); }

    // Something solid on a body that reaches into the citizen's volume at the next physics step.
    engine::GameObject& Visitor(const std::string& name, vec3 position) {
        auto& object = Create(name);
        // Handed back inactive so that the caller can add a Bullet or a CarController before the
        // first contact.
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>().radius = 0.2f;
        auto& body = object.AddComponent<engine::Rigidbody>();
        // Kinematic, so the visitor stays exactly where it was put and later distances can be
        // worked out from its position.
        body.SetKinematic(true);
        return object;
    }
    engine::Animator& Body() { return *citizen.mainObject->GetComponent<engine::Animator>(); }
    engine::Rigidbody& Pelvis() { return *citizen.ragdoll->GetComponentInChildren<engine::Rigidbody>(true); }
    bool Shown() const { return citizen.GetGameObject().IsActiveSelf(); }

    Cityzen& citizen;
};

TEST_F(CityzenTest, CountsItselfOnItsFirstFrame) {
    engine.Step();
    EXPECT_EQ(SpawnManager::spawnedCityzens, 1);
}

TEST_F(CityzenTest, ABulletSpillsBloodAndFellsItWithoutCountingAnything) {
    engine::GameObject& bullet = Visitor("Bullet", {0, 1.2f, 0.1f});
    bullet.AddComponent<Bullet>();
    bullet.SetActive(true);
    engine.Step(2);
    EXPECT_EQ(citizen._aliveState, AliveState::Dead);
    EXPECT_TRUE(Body().GetTrigger("Death"));
    EXPECT_EQ(BloodSpilt(), 1);
    EXPECT_EQ(MultikillCounter::countOfKill, 0);
    EXPECT_EQ(Needs(ObjectType::Cityzen), 2);
    // Neither counter goes below zero, so a sum of 0 means that both are untouched.
    EXPECT_EQ(SpawnManager::killedZombies + SpawnManager::alivedCityzens, 0);
    // The citizen disappears about 2 s after the shot: still there at 1.9 s, gone at 2.05 s.
    engine.RunFor(1.9);
    EXPECT_TRUE(Shown());
    engine.RunFor(0.15);
    EXPECT_FALSE(Shown());
}

// The push is 300 × the distance from the car's collider for one 0.02-s step; the pelvis weighs
// 10 and sits where the push is applied, so it only moves, without turning.
TEST_F(CityzenTest, ACarThrowsItsRagdollAwayByThreeHundredTimesTheDistance) {
    citizen.GetTransform().SetPosition({0, 0, 2});
    engine::GameObject& car = Visitor("Car", {0, 0.9f, 1.5f});  // reaches into the citizen's volume
    car.AddComponent<CarController>();
    car.SetActive(true);
    engine.Step(3);
    ASSERT_EQ(citizen._aliveState, AliveState::Dead);
    EXPECT_FALSE(citizen.mainObject->IsActiveSelf());
    EXPECT_TRUE(citizen.ragdoll->IsActiveSelf());
    // A run-over citizen adds to the multikill, unlike a shot one, yet the level's task still asks
    // for two.
    EXPECT_EQ(MultikillCounter::countOfKill, 1);
    EXPECT_EQ(Needs(ObjectType::Cityzen), 2);
    const vec3 offset = citizen.GetTransform().GetPosition() - car.GetTransform().GetPosition();
    // With the citizen at (0, 0, 2) and the car at (0, 0.9, 1.5) the offset is (0, -0.9, 0.5). The
    // factor 300 × 0.02 / 10 is 0.6, which gives a velocity of (0, -0.54, 0.3).
    const vec3 expected = offset * 300.0f * 0.02f / 10.0f;
    EXPECT_NEAR(glm::distance(Pelvis().GetVelocity(), expected), 0.0f, 0.02f);
    // A thrown citizen stays about 5 s, longer than a shot one; the two runs stop on either side
    // of that.
    engine.RunFor(4.85);
    EXPECT_TRUE(Shown());
    engine.RunFor(0.2);
    EXPECT_FALSE(Shown());
}

TEST_F(CityzenTest, TouchesOfAnythingElseAreIgnored) {
    // A Zombie in name only: it has no game component, so the citizen has nothing to react to.
    Visitor("Zombie", {0, 1.0f, 0}).SetActive(true);
    engine.Step(3);
    EXPECT_EQ(citizen._aliveState, AliveState::Alive);
}

TEST_F(CityzenTest, ASavedCitizenTurnsToThePlayerInHalfASecondAndRaisesItsDust) {
    auto& player = Create("Player").GetTransform();
    player.SetPosition({5, 0, 0});
    engine.Step();
    citizen.TurnOnDust(player);
    EXPECT_TRUE(citizen.dustVFX->IsActiveSelf());
    // Halfway through the turn the citizen must not face the player yet, which rules out a snap;
    // at 0.55 s the dot product with the player's direction has to be 1.
    engine.RunFor(0.25);
    EXPECT_LT(glm::dot(citizen.GetTransform().GetForward(), vec3(1, 0, 0)), 0.99f);
    engine.RunFor(0.3);
    EXPECT_NEAR(glm::dot(citizen.GetTransform().GetForward(), vec3(1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_EQ(citizen._aliveState, AliveState::Alive);
}

}  // namespace
