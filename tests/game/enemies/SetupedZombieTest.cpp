/*
 * Runs street zombies against the clock to check their two roles. One without a citizen chases the
 * truck through a navigation agent and gains speed in passes one second apart; one with a citizen
 * walks towards it and attacks on arrival. Check times fall between passes or just after an
 * arrival, so that frame rounding cannot change the result.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "tests/game/world/RoadFixture.h"

namespace {

using glm::vec3;

class SetupedZombieTest : public road_fixture::RoadTest {
protected:
    SetupedZombieTest() { Street(); }

    SetupedZombie& Pursuer(vec3 position) {
        // An eater with no citizen is what makes a pursuer.
        SetupedZombie& zombie = Eater("Pursuer", position, nullptr);
        zombie.GetGameObject().SetActive(true);
        return zombie;
    }
    static engine::NavAgent& AgentOf(const SetupedZombie& zombie) { return *zombie.GetComponent<engine::NavAgent>(); }
    // A straight line in space, which includes the truck's height of 0.75.
    static float Gap(const SetupedZombie& zombie, const PlayerTruck& truck) {
        return glm::distance(zombie.GetTransform().GetPosition(), truck.GetTransform().GetPosition());
    }
};

TEST_F(SetupedZombieTest, TenSecondsOfChaseMakeAPursuerTenFasterAndAnimateAtTwo) {
    PlayerTruck& truck = Truck({0, 0.75f, 20});
    SetupedZombie& zombie = Pursuer({0, 0, -20});
    engine.Step();
    EXPECT_EQ(SpawnManager::spawnedZombies, 1);
    EXPECT_TRUE(AnimatorOf(zombie).GetBool("Run"));
    engine.RunFor(2.0);
    const float early = Gap(zombie, truck);
    engine.RunFor(8.5);
    // About 10.5 s have run, so ten passes have each added 1 to the starting speed of 2, and the
    // eleventh is still half a second away.
    EXPECT_FLOAT_EQ(AgentOf(zombie).speed, 2.0f + 10.0f);
    EXPECT_NEAR(AnimatorOf(zombie).speed, 2.0f, 1e-5f);
    EXPECT_LT(Gap(zombie, truck), early - 10.0f) << "it closes in on the truck";
}

TEST_F(SetupedZombieTest, APursuerShotJustAfterAPassSlidesOnUntilTheNextOne) {
    SetupedZombie& zombie = Pursuer({0, 0, -20});
    Truck({0, 0.75f, 20});
    engine.RunFor(1.05);
    zombie.SetDeath();
    // The shot falls at 1.05 s, just after the first pass. At 1.85 s the agent still runs; at 2.15
    // s the second pass has noticed the death and disabled it.
    engine.RunFor(0.8);
    EXPECT_TRUE(AgentOf(zombie).IsEnabled());
    engine.RunFor(0.3);
    EXPECT_FALSE(AgentOf(zombie).IsEnabled());
}

TEST_F(SetupedZombieTest, WithTheTruckGoneAPursuerStillGetsFaster) {
    SetupedZombie& zombie = Pursuer({0, 0, -20});
    engine.RunFor(3.5);
    // Three passes fit into 3.5 s, and each one counts although there is no truck to chase.
    EXPECT_FLOAT_EQ(AgentOf(zombie).speed, 2.0f + 3.0f);
}

TEST_F(SetupedZombieTest, AnEaterWhoseCitizenIsGoneBecomesAPursuer) {
    Cityzen& victim = Citizen("Victim", {2, 0, 0});
    SetupedZombie& zombie = Eater("Eater", {5, 0, 0}, &victim);
    Truck({0, 0.75f, 20});
    engine::Destroy(victim.GetGameObject());
    // The citizen has to be gone before the eater is switched on, so the eater starts with a
    // target that no longer exists.
    engine.Step();
    zombie.GetGameObject().SetActive(true);
    engine.Step();
    EXPECT_TRUE(AgentOf(zombie).IsEnabled());
    EXPECT_TRUE(AgentOf(zombie).HasPath());
    engine.RunFor(1.1);
    // One pass after activation: 2 + 1.
    EXPECT_FLOAT_EQ(AgentOf(zombie).speed, 3.0f);
}

// Each eater covers three quarters of its x-offset to the citizen in 7 s; the one that set off
// first arrives first and kills the citizen, the others are still walking.
TEST_F(SetupedZombieTest, OfThreeEatersTheFirstToArriveKillsTheCitizen) {
    Cityzen& victim = Citizen("Victim", {0, 0, 0});
    victim.GetGameObject().SetActive(true);
    SetupedZombie* eaters[] = {&Eater("Eater 0", {4, 0, 1}, &victim), &Eater("Eater 1", {4, 0, 2}, &victim),
                               &Eater("Eater 2", {4, 0, 3}, &victim)};
    for (SetupedZombie* eater : eaters) {
        eater->GetGameObject().SetActive(true);
        engine.RunFor(0.5);
    }
    engine.RunFor(5.55);  // 7.05 s after the first set off
    EXPECT_EQ(victim._aliveState, AliveState::Dead);
    EXPECT_EQ(eaters[0]->zombieState, ZombieDoState::Atacking);
    EXPECT_TRUE(AnimatorOf(*eaters[0]).GetBool("Attack"));
    // Three quarters of the x-offset of 4 is 3, which leaves x at 1.
    EXPECT_NEAR(eaters[0]->GetTransform().GetPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(eaters[0]->GetTransform().GetPosition().z, 1.0f, 1e-4f) << "only x changes";
    // The second eater has walked about 6.55 s and the third about 6.05 s, both short of the 7 s
    // they need.
    EXPECT_EQ(eaters[1]->zombieState, ZombieDoState::Running);
    EXPECT_EQ(eaters[2]->zombieState, ZombieDoState::Running);
}

TEST_F(SetupedZombieTest, AnEaterShotOnItsWayNeverAttacks) {
    Cityzen& victim = Citizen("Victim", {0, 0, 0});
    victim.GetGameObject().SetActive(true);
    SetupedZombie& eater = Eater("Eater", {4, 0, 1}, &victim);
    eater.GetGameObject().SetActive(true);
    engine.RunFor(3.0);
    eater.SetDeath();
    // This runs to 8 s, past the 7 s at which the eater would have arrived, so an attack left
    // pending would show here.
    engine.RunFor(5.0);
    EXPECT_EQ(victim._aliveState, AliveState::Alive);
    EXPECT_EQ(eater.zombieState, ZombieDoState::Running);
}

}  // namespace
