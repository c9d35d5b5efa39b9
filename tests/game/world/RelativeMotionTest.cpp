/*
 * Plays out the contest between a citizen and two eaters inside one RelativeMotion group, and
 * checks which side is declared the winner, what is counted and when the group stops moving. The
 * constructor leaves the group switched off, so a test can still change its fields; Show then
 * starts it, and engine time is run until an outcome is due. The outcome text is read back through
 * the type registry, while the count of living citizens is a static of SpawnManager.
 */
#include <gtest/gtest.h>

#include "game/world/RelativeMotion.h"
#include "tests/game/support/CaseName.h"
#include "tests/game/world/RoadFixture.h"

namespace {

using glm::vec3;

// A hand-placed group beside the road: a citizen and two eaters under one object, no spawner and
// no helicopter, the truck's point for the saved citizen to turn to.
class RelativeMotionTest : public road_fixture::RoadTest {
protected:
    RelativeMotionTest() {
        Street();
        auto& object = Create("Group");
        object.SetActive(false);
        object.GetTransform().SetPosition({10, 0, 0});
        Create("Player").GetTransform().SetPosition({0, 0, -10});
        victim = &Citizen("Citizen", {10, 0, 0}, &object.GetTransform());
        eaters[0] = &Eater("Eater 0", {14, 0, 1}, victim, &object.GetTransform());
        eaters[1] = &Eater("Eater 1", {14, 0, 2}, victim, &object.GetTransform());
        // The children's own flags go on while their parent is still off, so the eaters and the
        // citizen start together when Show switches the group on.
        for (Zombie* eater : eaters) eater->GetGameObject().SetActive(true);
        victim->GetGameObject().SetActive(true);
        group = &object.AddComponent<RelativeMotion>();
        // With no drift the eaters' walk alone sets the timing; the drift test puts in its own
        // speed before Show.
        group->moveSpeed = 0.0f;
        // These references are found by path, so the objects must already exist under exactly
        // these names.
        Set(*group, "player", "/Player");
        Set(*group, "cityzen", "/Group/Citizen");
        Set(*group, "zombie", engine::Json::array({"/Group/Eater 0", "/Group/Eater 1"}));
    }
    void Show() { group->GetGameObject().SetActive(true); }
    std::string Outcome() const { return Field("winText").get<std::string>(); }
    // Saves one registered field to JSON. The name must be registered, because the lookup's result
    // is used without a check.
    engine::Json Field(const std::string& name) const {
        return engine::TypeRegistry::Instance().Of(*group)->FindField(name)->save(*group, {});
    }

    RelativeMotion* group;
    Cityzen* victim;
    SetupedZombie* eaters[2];
};

TEST_F(RelativeMotionTest, ShootingEveryEaterSavesTheCitizenAndCountsACitizenTask) {
    Show();
    engine.RunFor(2.0);
    for (Zombie* eater : eaters) eater->SetDeath();
    engine.RunFor(0.3);
    EXPECT_EQ(Outcome(), "PeopleWin");
    EXPECT_EQ(SpawnManager::alivedCityzens, 1);
    // The fixture asks for two citizens, so one rescue leaves 2 - 1 = 1.
    EXPECT_EQ(Needs(ObjectType::Cityzen), 1);
    EXPECT_TRUE(victim->dustVFX->IsActiveSelf());
    for (Zombie* eater : eaters) {
        EXPECT_EQ(eater->GetTransform().GetParent(), nullptr);
        EXPECT_FALSE(eater->GetComponent<engine::BoxCollider>()->IsEnabled());
    }
    engine.RunFor(6.0);
    EXPECT_EQ(victim->_aliveState, AliveState::Alive) << "the eaters' walk ended with them";
    EXPECT_EQ(SpawnManager::alivedCityzens, 1);
}

TEST_F(RelativeMotionTest, AnEaterThatArrivesFirstWinsAndNothingIsCounted) {
    Show();
    engine.RunFor(6.0);
    // One eater is still walking, so this death must not pass for a rescue.
    eaters[0]->SetDeath();
    engine.RunFor(1.3);  // the other one arrived at 7 s
    EXPECT_EQ(victim->_aliveState, AliveState::Dead);
    EXPECT_EQ(Outcome(), "ZOMBIEWIN");
    EXPECT_EQ(victim->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(eaters[1]->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(SpawnManager::alivedCityzens, 0);
    EXPECT_EQ(Needs(ObjectType::Cityzen), 2);
    // The clock now reads 6 + 1.3 + 1.6 = 8.9 s, just under 2 s after the arrival at 7 s; the next
    // 0.4 s takes it past that, to 9.3 s.
    engine.RunFor(1.6);
    EXPECT_TRUE(eaters[1]->GetGameObject().IsActiveSelf());
    engine.RunFor(0.4);  // 2 s after the decision
    EXPECT_FALSE(eaters[1]->GetGameObject().IsActiveSelf());
}

TEST_F(RelativeMotionTest, WithoutAPlayerPointAllEatersDeadRecordsNoRescue) {
    group->player = nullptr;
    Show();
    for (Zombie* eater : eaters) eater->SetDeath();
    engine.RunFor(0.3);
    EXPECT_EQ(Outcome(), "");
    EXPECT_TRUE(Field("canBrake").get<bool>());
    EXPECT_EQ(SpawnManager::alivedCityzens, 0);
    EXPECT_FALSE(victim->dustVFX->IsActiveSelf());
}

struct Decision {
    const char* name;
    bool citizenEaten;  // the zombies' win; otherwise every eater is shot
    const char* outcome;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case by its name.
    friend void PrintTo(const Decision& d, std::ostream* out) { *out << d.name; }
};

class RelativeMotionDriftTest : public RelativeMotionTest, public ::testing::WithParamInterface<Decision> {};

// 1.5 physics steps of 0.02 to the left each frame, and at most one more once the outcome is in,
// whichever side has won.
TEST_P(RelativeMotionDriftTest, TheGroupDriftsLeftUntilTheOutcomeIsDecided) {
    group->moveSpeed = 1.5f;
    Show();
    engine.Step(61);
    // A frame moves the group by 1.5 * 0.02 = 0.03, and 61 steps are expected to give 60 moves: 10
    // - 1.8 = 8.2.
    EXPECT_NEAR(group->GetTransform().GetPosition().x, 10.0f - 60 * 1.5f * 0.02f, 1e-3f);
    if (GetParam().citizenEaten) {
        victim->Dead();
    } else {
        for (Zombie* eater : eaters) eater->SetDeath();
    }
    engine.RunFor(0.3);
    ASSERT_EQ(Outcome(), GetParam().outcome);
    // Taken 0.3 s after the decision, when a last step would already be included, so the later
    // comparison can be exact.
    const float stopped = group->GetTransform().GetPosition().x;
    engine.RunFor(1.0);
    EXPECT_EQ(group->GetTransform().GetPosition().x, stopped);
}

INSTANTIATE_TEST_SUITE_P(Table, RelativeMotionDriftTest,
                         ::testing::Values(Decision{"the eaters shot", false, "PeopleWin"},
                                           Decision{"the citizen eaten", true, "ZOMBIEWIN"}),
                         testing_support::CaseName());

TEST_F(RelativeMotionTest, AGroupWithoutACitizenTakesItselfAway) {
    group->cityzen = nullptr;
    Show();
    engine.Step();
    EXPECT_FALSE(group->GetGameObject().IsActiveSelf());
}

}  // namespace
