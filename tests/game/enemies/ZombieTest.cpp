/*
 * Puts one zombie through runs, hits and a fatal shot, and reads the outcome from its Animator's
 * parameters, its own state fields and the kill count. The fixture builds the level objects, then
 * the zombie with its state machine, and switches it on last. The tests call the zombie directly
 * and let the engine run for chosen times, so that tweens and flinch timers play out between the
 * checks.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ControllerParser.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"
#include "game/enemies/Zombie.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/world/SpawnManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// A zombie whose state machine offers the whole animation contract.
class ZombieTest : public testing_support::EngineTest {
protected:
    // The zombie's object stays inactive until the animator has its controller and the Zombie
    // component is attached, so that switching it on finds the set complete.
    ZombieTest() {
        RegisterGameTypes();
        engine.AddSystem<engine::TweenSystem>();
        GameStatics::ResetLaunch();
        Create("logik").AddComponent<LevelLogik>();
        Create("spawner").AddComponent<SpawnManager>();
        auto& object = Create("zombie");
        object.SetActive(false);
        animator = &object.AddComponent<engine::Animator>();
        engine::LoadSite site = engine::LoadSite::InMemory();
        // "Right" starts as true so that a written false can be told from a parameter nobody
        // touched.
        contract = engine::ParseController(engine::Json::parse(R"({
            "parameters": [{"name": "Run", "type": "bool"}, {"name": "Attack", "type": "bool"},
                           {"name": "Climb", "type": "bool"}, {"name": "Hit", "type": "bool"},
                           {"name": "Right", "type": "bool", "default": true},
                           {"name": "ClimbUp", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                           {"name": "Throw", "type": "trigger"}],
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})"),
                                           {}, site);
        EXPECT_TRUE(contract) << site.Error();
        animator->SetController(contract);
        zombie = &object.AddComponent<Zombie>();
        zombie->_objectType = ObjectType::Zombie;
        object.SetActive(true);
    }
    bool Flinching() const { return animator->GetBool("Hit"); }

    std::shared_ptr<engine::AnimatorController> contract;
    engine::Animator* animator;
    Zombie* zombie;
};

TEST_F(ZombieTest, FindsItsStateMachineWhenCreated) { EXPECT_EQ(zombie->anim.Get(), animator); }

// The walk covers 10 units in 2 seconds and the shot falls at 1 second. The 2 seconds run
// afterwards would carry a surviving tween past its end and into SetAttack, so the unchanged
// position and the false "Attack" show that both the motion and its callback are gone.
TEST_F(ZombieTest, AHeadShotOnTheWayToACitizenStopsItWhereItIs) {
    engine::Tween::Move(zombie->GetTransform(), {0, 0, 10}, 2.0f).OnComplete([this] { zombie->SetAttack(); });
    engine.RunFor(1.0);
    zombie->SetDeath();
    const glm::vec3 shotAt = zombie->GetTransform().GetPosition();
    engine.RunFor(2.0);
    EXPECT_EQ(zombie->GetTransform().GetPosition(), shotAt);
    EXPECT_EQ(zombie->zombieState, ZombieDoState::Running);
    EXPECT_FALSE(animator->GetBool("Attack"));
    EXPECT_EQ(zombie->_aliveState, AliveState::Dead);
    EXPECT_EQ(SpawnManager::killedZombies, 1);
}

// The hits come at 0 and 0.1 s, each with its own timer of 0.25 s. The first timer clears the
// shared flag at 0.25 s although the second hit's time would last until 0.35 s: a new hit does not
// prolong a flinch under way.
TEST_F(ZombieTest, EachFlinchEndsAQuarterSecondAfterItsOwnHit) {
    zombie->Hit();
    engine.RunFor(0.1);
    zombie->Hit();
    engine.RunFor(0.1);
    EXPECT_TRUE(Flinching());
    engine.RunFor(0.067);  // 0.267 s after the first hit, 0.167 s after the second
    EXPECT_FALSE(Flinching());
    engine.RunFor(0.1);
    EXPECT_FALSE(Flinching());
}

// A quarter second of game time at a scale of 0.2 takes 0.25 / 0.2 = 1.25 s of real time, which
// lies between the checks at 1.2 and 1.3 s.
TEST_F(ZombieTest, AFlinchLastsLongerInRealTimeUnderSlowMotion) {
    engine::Time::timeScale = 0.2f;
    zombie->Hit();
    engine.RunFor(1.2);
    EXPECT_TRUE(Flinching());
    engine.RunFor(0.1);
    EXPECT_FALSE(Flinching());
}

TEST_F(ZombieTest, TheContractSetsItsParameters) {
    zombie->SetRun();
    zombie->LegDamage();
    zombie->SetMeroderState(false);
    zombie->StartRootMotion();
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_TRUE(animator->GetBool("Climb"));
    EXPECT_FALSE(animator->GetBool("Right")) << "false is written, not skipped";
    EXPECT_TRUE(animator->applyRootMotion);
    zombie->StartRun();  // does nothing
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_FALSE(animator->GetBool("Attack"));
}

}  // namespace
