/*
 * Plays the zone groups through SpawnManager on the engine's clock and checks what is shown, where
 * the scope looks and who wins. A test places its groups first, then creates the spawner with
 * maxZones, and then lets engine time pass with Step or RunFor. From there it either calls
 * NextZone itself, or lets a group reach its outcome and checks that the next group follows.
 * Groups are addressed by the index they were placed with.
 */
#include <algorithm>
#include <array>
#include <set>

#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/Random.h"
#include "tests/game/world/ZoneFixture.h"

namespace {

using glm::vec3;

class ZoneModeTest : public zone_fixture::ZoneTest {
protected:
    // Six groups in a row 20 units ahead of the scope, one more than are played.
    void Row() {
        // x runs from -10 for group 0 to 10 for group 5, in steps of 4, so each group lies in a
        // different direction from the scope.
        for (int i = 0; i < 6; ++i) Group(i, {-10.0f + 4.0f * static_cast<float>(i), 0, 30});
    }
    // The order, each maximum before its minimum, must match the array built from the group's
    // bounds in ZoneCountTest, because the two are compared element by element.
    std::array<float, 4> ScopeLimits() const { return {scope->maxX, scope->minX, scope->maxY, scope->minY}; }
};

class ZoneCountTest : public ZoneModeTest, public ::testing::WithParamInterface<int> {};

// Groups are shown in hierarchy order, one per NextZone; the NextZone after the last starts the
// win, and groups beyond maxZones are never filled or shown.
TEST_P(ZoneCountTest, GroupsAreShownInOrderAndTheWinFollowsTheLast) {
    const int maxZones = GetParam();
    Row();
    SpawnManager& spawner = Spawner(maxZones);
    engine.Step();
    for (int shown = 0; shown < maxZones; ++shown) {
        EXPECT_FALSE(WinStarted()) << "group " << shown;
        // Groups already played stay visible: with group 2 up, groups 0 to 2 are shown and 3 to 5
        // are not.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(IsShown(i), i <= shown && Shown(i).cityzen) << "group " << i << " while " << shown << " is up";
        const RelativeMotion& group = Shown(shown);
        EXPECT_EQ(ScopeLimits(), (std::array{group.maXxBounds, group.miNxBounds, group.maXyBounds, group.miNyBounds}))
            << "the scope's maxX, minX, maxY and minY while group " << shown << " is up";
        // The call made while the last group is up is the one that starts the win, so five groups
        // take five calls. With maxZones 0 the loop is skipped and the win must already have
        // started.
        spawner.NextZone(1.0f);
        engine.Step();
    }
    EXPECT_TRUE(WinStarted());
    EXPECT_EQ(ZoneCount(spawner), maxZones);
    for (int i = maxZones; i < 6; ++i) EXPECT_FALSE(Shown(i).cityzen) << "group " << i << " was filled";
}

// With none to play, the win starts as the spawner is created.
INSTANTIATE_TEST_SUITE_P(Counts, ZoneCountTest, ::testing::Values(5, 0));

TEST_F(ZoneModeTest, ASurplusGroupTakesItselfAway) {
    Row();
    // With maxZones 0 all six groups are surplus.
    Spawner(0);
    engine.Step(2);
    EXPECT_TRUE(WinStarted());
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(IsShown(i));
}

TEST_F(ZoneModeTest, TheScopeTurnsToEachGroupOverTheGivenTime) {
    Row();
    SpawnManager& spawner = Spawner(5);
    engine.RunFor(0.25);
    const vec3 toFirst = glm::normalize(Shown(0).GetTransform().GetPosition() - scope->GetTransform().GetPosition());
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.9999
    // allows about 0.8 degrees.
    EXPECT_GT(glm::dot(scope->GetTransform().GetForward(), toFirst), 0.9999f) << "0.2 s for the first";
    spawner.NextZone(1.0f);
    engine.RunFor(0.5);
    // Measured once and used again after the turn has ended, so the check relies on scope and
    // group keeping their places.
    const vec3 toSecond = glm::normalize(Shown(1).GetTransform().GetPosition() - scope->GetTransform().GetPosition());
    EXPECT_LT(glm::dot(scope->GetTransform().GetForward(), toSecond), 0.9999f) << "half way";
    engine.RunFor(0.6);
    EXPECT_GT(glm::dot(scope->GetTransform().GetForward(), toSecond), 0.9999f);
}

// One template per group, 1 to 3 copies of it, in a row one unit apart from the base point; the
// citizen at its point facing the group's -x.
TEST_F(ZoneModeTest, EveryGroupHoldsOneToThreeCopiesOfOneEaterInARow) {
    std::set<std::size_t> sizes;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeding before the group is filled makes each round's draw repeatable. The twelve seeds
        // together must produce every size from 1 to 3, so a change in how random numbers are
        // drawn can call for other seeds.
        engine::Random::InitState(seed);
        auto& group = Group(static_cast<int>(seed), {0, 0, 30});
        Spawner(1);
        ASSERT_TRUE(group.cityzen);
        EXPECT_EQ(group.cityzen->GetTransform().GetLocalPosition(), vec3(0));
        EXPECT_NEAR(group.cityzen->GetTransform().GetLocalEulerAngles().y, 270.0f, 1e-3f);
        ASSERT_GE(group.zombie.size(), 1u);
        ASSERT_LE(group.zombie.size(), 3u);
        sizes.insert(group.zombie.size());
        for (std::size_t j = 0; j < group.zombie.size(); ++j) {
            const auto* eater = dynamic_cast<const SetupedZombie*>(group.zombie[j].Get());
            ASSERT_NE(eater, nullptr);
            EXPECT_EQ(eater->eatTarget, group.cityzen.Get());
            // The z values are -1, 0 and 1 for the first, second and third copy.
            EXPECT_EQ(eater->GetTransform().GetLocalPosition(), vec3(-6, 0, -2 + static_cast<float>(j + 1)));
            EXPECT_EQ(eater->GetName(), group.zombie[0]->GetName());
        }
        // The old group has to be out of the way before the next round, since a spawner with
        // maxZones 1 plays a single group and must pick the new one.
        group.GetGameObject().SetActive(false);
        engine::Destroy(group.GetGameObject());
        engine.Step();
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{1, 2, 3}));
}

TEST_F(ZoneModeTest, ShootingEveryZombieSavesTheCitizenAndCallsTheHelicopter) {
    Row();
    Spawner(5);
    engine.RunFor(1.0);
    RelativeMotion& group = Shown(0);
    // Gives the group a drift, so that the later check that it has stopped has something to prove.
    group.moveSpeed = 1.5f;
    engine.RunFor(1.0);
    const vec3 heliBefore = heli->GetTransform().GetPosition();
    KillZombies(group);
    engine.RunFor(0.26);
    EXPECT_EQ(Outcome(group), "PeopleWin");
    EXPECT_EQ(SpawnManager::alivedCityzens, 1);
    EXPECT_EQ(Needs(ObjectType::Cityzen), 1);
    EXPECT_TRUE(group.cityzen->dustVFX->IsActiveSelf());
    EXPECT_NE(heli->GetTransform().GetPosition(), heliBefore) << "the helicopter is on its way down";
    // Sampled once the outcome is known; the exact comparison half a second later fails on any
    // remaining movement.
    const vec3 stopped = group.GetTransform().GetPosition();
    engine.RunFor(0.5);
    EXPECT_EQ(group.GetTransform().GetPosition(), stopped) << "the drift has stopped";
    const vec3 toScope = glm::normalize(scope->GetTransform().GetPosition() - group.cityzen->GetTransform().GetPosition());
    EXPECT_GT(glm::dot(group.cityzen->GetTransform().GetForward(), toScope), 0.999f) << "the citizen faces the scope";
}

TEST_F(ZoneModeTest, TheFirstZombieToArriveWinsAndTheNextGroupFollows) {
    Row();
    SpawnManager& spawner = Spawner(5);
    RelativeMotion& group = Shown(0);
    engine.RunFor(7.05);  // the eaters' walk ends
    ASSERT_EQ(group.cityzen->_aliveState, AliveState::Dead);
    engine.RunFor(0.25);
    EXPECT_EQ(Outcome(group), "ZOMBIEWIN");
    // Citizen and zombies are detached from the group, so moving or hiding it no longer carries
    // them along.
    EXPECT_EQ(group.cityzen->GetTransform().GetParent(), nullptr);
    for (const auto& zombie : group.zombie) EXPECT_EQ(zombie->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(ZoneCount(spawner), 1);
    engine.RunFor(1.0);
    EXPECT_EQ(ZoneCount(spawner), 2) << "the next group 1 s after the decision";
    EXPECT_TRUE(IsShown(1));
    for (const auto& zombie : group.zombie) EXPECT_TRUE(zombie->GetGameObject().IsActiveSelf());
    // The zombies are still active about 8.3 s into the test and gone by about 9.3 s, which
    // brackets the 2 s delay after a decision at a little over 7 s.
    engine.RunFor(1.0);
    for (const auto& zombie : group.zombie) EXPECT_FALSE(zombie->GetGameObject().IsActiveSelf()) << "2 s after the decision";
    EXPECT_EQ(SpawnManager::alivedCityzens, 0);
    EXPECT_EQ(Needs(ObjectType::Cityzen), 2);
}

TEST_F(ZoneModeTest, APlayersBulletInTheCitizenIsTheZombiesWin) {
    Row();
    SpawnManager& spawner = Spawner(5);
    engine.RunFor(1.0);
    RelativeMotion& group = Shown(0);
    const vec3 chest = group.cityzen->GetTransform().GetPosition() + vec3(0, 1, 0);
    std::shared_ptr<const engine::Template> loaded;
    ASSERT_EQ(shipped->Load("Bullet", loaded), std::nullopt);
    engine::GameObject& bullet = engine::Instantiate(*loaded);
    // Starts the bullet 5 units from the chest on the scope's side, so it flies along +z into the
    // citizen.
    bullet.GetTransform().SetPosition(chest + vec3(0, 0, -5));
    bullet.GetComponent<Bullet>()->Shoot(chest, nullptr);
    engine.RunFor(0.5);
    EXPECT_EQ(group.cityzen->_aliveState, AliveState::Dead);
    EXPECT_EQ(Outcome(group), "ZOMBIEWIN");
    engine.RunFor(1.0);
    EXPECT_EQ(ZoneCount(spawner), 2);
    EXPECT_EQ(SpawnManager::alivedCityzens, 0);
}

// As an explosion does it: the last zombie and the citizen in the same frame.
TEST_F(ZoneModeTest, ACitizenDyingWithTheLastZombieIsTheZombiesWin) {
    Row();
    Spawner(5);
    engine.RunFor(1.0);
    RelativeMotion& group = Shown(0);
    // Both deaths happen before the engine runs again, so the group finds them together. The
    // zombies go first, so a win granted at the last zombie's death would fail here: the citizen's
    // death must take precedence.
    KillZombies(group);
    group.cityzen->Dead();
    engine.RunFor(0.3);
    EXPECT_EQ(Outcome(group), "ZOMBIEWIN");
    EXPECT_EQ(SpawnManager::alivedCityzens, 0);
}

TEST_F(ZoneModeTest, FewerGroupsThanMaxZonesPlaysThoseThereAreAndSaysSo) {
    Group(0, {0, 0, 30});
    SpawnManager& spawner = Spawner(3);
    // Checked without a Step: the first group is already shown when the spawner has been created.
    EXPECT_TRUE(IsShown(0));
    EXPECT_TRUE(std::ranges::any_of(engine::Log::Lines(), [](const std::string& line) {
        return line.find("maxZones is 3 but only 1 zone groups") != std::string::npos;
    }));
    // One call is enough, because the win follows the last group that exists and does not wait for
    // a count of 3.
    spawner.NextZone(1.0f);
    EXPECT_TRUE(WinStarted());
}

}  // namespace
