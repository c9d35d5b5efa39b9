/*
 * Flies the rescue helicopter through a scene of two groups and checks its path, its rope and what
 * follows the flight. Play lays out the groups, makes the spawner and runs one second, which
 * leaves one zone in play. Killing that group's zombies leads to an outcome, and the flight is
 * timed from there at 60 frames a second. The spawner's zone limit then decides whether a second
 * group or the win follows.
 */
#include <gtest/gtest.h>

#include "tests/game/world/ZoneFixture.h"

namespace {

using glm::vec3;

// Two groups, the first 30 units below the helicopter's height of 25.
class HeliDownTest : public zone_fixture::ZoneTest {
protected:
    SpawnManager& Play(int maxZones) {
        Group(0, {10, -5, 30});
        Group(1, {-10, 0, 30});
        SpawnManager& spawner = Spawner(maxZones);
        engine.RunFor(1.0);
        return spawner;
    }
    void ExpectRopeHangsStraightDown() const {
        const vec3 top = heli->GetTransform().GetPosition();
        // An ASSERT leaves only this helper, not the calling test; it guards the two index reads
        // below.
        ASSERT_EQ(rope->GetPositionCount(), 2);
        EXPECT_EQ(rope->positions[0], top);
        EXPECT_EQ(rope->positions[1], top - vec3(0, 7, 0));
    }
};

// Frame by frame from the decision: 2 s down to 11 above the citizen, the pickup, 2 s up to 25
// with the citizen on board, then the citizen gone and the next group shown.
TEST_F(HeliDownTest, ARescueDescendsToElevenAboveLiftsTheCitizenToTwentyFiveAndShowsTheNextGroup) {
    SpawnManager& spawner = Play(2);
    RelativeMotion& group = Shown(0);
    Cityzen& citizen = *group.cityzen;
    KillZombies(group);
    while (Outcome(group).empty()) engine.Step();
    float lowest = 25.0f;
    int lowestFrame = -1, goneFrame = -1, nextFrame = -1;
    for (int frame = 1; frame <= 260; ++frame) {
        engine.Step();
        const vec3 at = heli->GetTransform().GetPosition();
        if (at.y < lowest) lowest = at.y, lowestFrame = frame;
        if (frame == 60) {
            EXPECT_NEAR(at.y, 25.0f - 9.5f, 0.2f) << "half way down, at an even speed";
        }
        // During the descent lowestFrame equals the current frame, so this first holds on the
        // frame after the bottom, when the citizen should be attached.
        if (frame == lowestFrame + 1) {
            EXPECT_NEAR(at.x, 10.0f, 1e-3f);
            EXPECT_EQ(citizen.GetTransform().GetParent(), &heli->GetTransform());
            EXPECT_NE(heli->GetTransform().Find("Pickup"), nullptr) << "the pickup effect";
        }
        // One second into the climb, half of the 19 units is 9.5, which puts the citizen near 4.5.
        if (frame == 180) {
            EXPECT_NEAR(citizen.GetTransform().GetPosition().y, -5.0f + 9.5f, 0.5f) << "rising with it";
        }
        if (goneFrame < 0 && !citizen.GetGameObject().IsActiveSelf()) goneFrame = frame;
        if (nextFrame < 0 && ZoneCount(spawner) == 2) nextFrame = frame;
    }
    EXPECT_NEAR(lowest, 6.0f, 1e-3f) << "11 above the citizen";
    EXPECT_NEAR(lowestFrame, 120, 2);
    EXPECT_NEAR(heli->GetTransform().GetPosition().y, 25.0f, 1e-3f);
    EXPECT_NEAR(goneFrame, 240, 2) << "dropped out of the scene 4 s after the decision";
    EXPECT_EQ(nextFrame, goneFrame);
    EXPECT_TRUE(IsShown(1));
    EXPECT_EQ(SpawnManager::alivedCityzens, 1);
}

TEST_F(HeliDownTest, AfterTheLastGroupTheRescueStartsTheWin) {
    Play(1);
    KillZombies(Shown(0));
    // The win is due about 4 s after the decision, so 3.5 s falls short of it and 4.5 s is past
    // it.
    engine.RunFor(3.5);
    EXPECT_FALSE(WinStarted());
    engine.RunFor(1.0);
    EXPECT_TRUE(WinStarted());
    EXPECT_FALSE(IsShown(1));
}

TEST_F(HeliDownTest, TheRopeHangsSevenUnitsStraightDownThroughTheWholeFlight) {
    Play(2);
    ExpectRopeHangsStraightDown();
    KillZombies(Shown(0));
    for (int frame = 0; frame < 5 * 60; ++frame) {
        engine.Step();
        ExpectRopeHangsStraightDown();
    }
}

TEST_F(HeliDownTest, WithoutASpawnerNextAsksForNothing) {
    SpawnManager& spawner = Play(2);
    heli->spwn = nullptr;
    heli->Next();
    engine.RunFor(1.0);
    EXPECT_EQ(ZoneCount(spawner), 1);
}

}  // namespace
