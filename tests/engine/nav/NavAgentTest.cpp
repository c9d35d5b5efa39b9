/*
 * Tests walking on a navigation mesh from the surfaces of a scene to the agents' paths. NavSurface
 * boxes describe floors and walls, the navigation system cuts a mesh from them, and NavAgent
 * components then move their objects over it as the engine steps. Most tests put up the surfaces,
 * call Build() and add agents, while the loading tests go through a scene loader and let the
 * system decide when to cut. The simulation runs at 60 frames a second, so distances follow from
 * speed and time. The last part checks how settings are read from JSON and how faults in them are
 * told.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::NavAgent;
using glm::vec3;

class NavAgentTest : public testing_support::EngineTest {
protected:
    // The system is added before a test creates any object, so it is there when the first surface
    // or agent appears.
    NavAgentTest() : navigation(engine.AddSystem<engine::NavigationSystem>()) {}

    // `center` is the middle of the box and `size` its full extent, so a wall 2 high at y = 1
    // stands on the floor at y = 0. A box that is not walkable blocks the ground it stands on.
    void Box(const std::string& name, vec3 center, vec3 size, bool walkable) {
        auto& surface = Create(name).AddComponent<engine::NavSurface>();
        surface.GetTransform().SetPosition(center);
        surface.size = size;
        surface.walkable = walkable;
    }
    // A floor whose top is at y = 0, `width` across x and `length` along z.
    void Floor(float width, float length) { Box("floor", {0, -0.1f, 0}, {width, 0.2f, length}, true); }
    void Build() { ASSERT_TRUE(navigation.Build(engine.ActiveScene())); }

    // The object is placed before the component is added, so the agent starts out where it is
    // meant to stand. The high acceleration brings it to full speed almost at once, which lets
    // tests reckon distance as speed times time: 2 units a second for 4 seconds is about 8 units.
    NavAgent& Agent(const std::string& name, vec3 at, float speed = 3.5f) {
        auto& object = Create(name);
        object.GetTransform().SetPosition(at);
        auto& agent = object.AddComponent<NavAgent>();
        agent.speed = speed;
        agent.acceleration = 100.0f;
        agent.radius = 0.4f;
        return agent;
    }
    vec3 Where(const NavAgent& agent) const { return agent.GetTransform().GetPosition(); }

    engine::NavigationSystem& navigation;
};

// A surface scaled far out would have Recast allocate a column per cell of an enormous grid.
TEST_F(NavAgentTest, ASurfaceTooLargeToVoxeliseIsRefusedBeforeBuilding) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // 1e8 units at the default cell of 0.2 would be 500 million cells a side. 3e38 is close to the
    // largest float, and dividing it by the cell size overflows, so the check has to hold for
    // infinite counts too.
    for (const float size : {1e8f, 3e38f}) {
        Floor(size, size);
        EXPECT_FALSE(navigation.Build(engine.ActiveScene()));
        // A fault of the scene's data, told as a failed load is, for `horde sim` to end on.
        const engine::Fault fault = engine.Scenes().TakeLoadError();
        ASSERT_TRUE(fault);
        EXPECT_TRUE(fault->starts_with("scene '" + engine.ActiveScene().GetName() + "': navigation mesh: the level spans "))
            << *fault;
        ASSERT_FALSE(engine::Log::Lines().empty());
        // The fault handed to the loader is also logged, with the same words after "error: ".
        EXPECT_EQ(engine::Log::Lines().back(), "error: " + *fault);
    }
}

TEST_F(NavAgentTest, ALevelOfOnlyBlockingSurfacesIsRefused) {
    engine::Log::SetEcho(false);
    // At 25.6 units to a tile this needs three tiles each way, so the refusal has to come from the
    // level as a whole and not from one empty tile.
    Box("wall", {0, 1, 0}, {60, 2, 60}, false);  // more than one tile
    EXPECT_FALSE(navigation.Build(engine.ActiveScene()));
    const engine::Fault fault = engine.Scenes().TakeLoadError();
    ASSERT_TRUE(fault);
    EXPECT_EQ(*fault, "scene '" + engine.ActiveScene().GetName() + "': navigation mesh: no walkable surface");
}

TEST_F(NavAgentTest, GoesAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    Floor(20, 20);
    // The wall covers z from -6 to 6 on a floor that reaches from -10 to 10, so the straight way
    // is shut and a gap of 4 units is left at each end.
    Box("wall", {0, 1, 0}, {1, 2, 12}, false);
    Build();
    NavAgent& agent = Agent("walker", {-5, 0, 0});
    agent.stoppingDistance = 0.5f;
    agent.SetDestination({5, 0, 0});
    bool crossedTheWall = false;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        engine.Step();
        const vec3 p = Where(agent);
        // Looks at the agent's centre against the wall's own box, half of 1 by 12, after each
        // frame. Checking just the end point would miss a walk straight through.
        crossedTheWall |= std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f;
    }
    EXPECT_FALSE(crossedTheWall);
    // The agent may stop anywhere inside the stopping distance; 0.05 is slack for the last step.
    EXPECT_LE(glm::distance(Where(agent), vec3(5, 0, 0)), 0.5f + 0.05f);
    EXPECT_LT(glm::length(agent.GetVelocity()), 0.05f);
}

// A street long enough to be cut in several tiles, with walls reaching across it on alternate sides
// where one tile meets the next: the path must join up across every seam and keep out of the walls.
TEST_F(NavAgentTest, WalksALongStreetAroundWallsAtTheSeamsOfItsTiles) {
    Floor(10, 200);
    // Each wall is centred on a seam: -100 + 2 * 25.6 = -48.8, then two tiles further each time to
    // 2.4 and 53.6. These numbers go with the default cell size and the street's length, and have
    // to change with them.
    const float wallsZ[] = {-48.8f, 2.4f, 53.6f};  // the street starts at -100; tiles are 25.6 long
    // The street is 10 wide and each wall 6. Even walls cover x from -5 to 1 and odd ones from -1
    // to 5, which leaves a gap of 4 on alternate sides and makes the agent weave.
    for (int i = 0; i < 3; ++i) Box("wall", {i % 2 ? 2.0f : -2.0f, 1, wallsZ[i]}, {6, 2, 1}, false);
    Build();
    NavAgent& agent = Agent("walker", {0, 0, -95});
    agent.SetDestination({0, 0, 95});
    bool crossedAWall = false;
    // 60 seconds at 3.5 units a second is 210 units, enough for the 190 of the street and the
    // weaving.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        engine.Step();
        const vec3 p = Where(agent);
        for (int i = 0; i < 3; ++i)
            crossedAWall |= std::abs(p.x - (i % 2 ? 2.0f : -2.0f)) < 3.0f && std::abs(p.z - wallsZ[i]) < 0.5f;
    }
    EXPECT_FALSE(crossedAWall);
    EXPECT_LT(glm::distance(Where(agent), vec3(0, 0, 95)), 0.5f);
}

TEST_F(NavAgentTest, ASpeedRaisedEverySecondCoversTheExtraGroundAtOnce) {
    Floor(30, 100);
    Build();
    NavAgent& steady = Agent("steady", {-10, 0, -45}, 2.0f);
    // The two walk 20 units apart, so neither has to make way for the other and the distances
    // differ by speed alone.
    NavAgent& rising = Agent("rising", {10, 0, -45}, 2.0f);
    steady.SetDestination({-10, 0, 45});
    rising.SetDestination({10, 0, 45});
    for (int second = 0; second < 4; ++second) {
        engine.RunFor(1.0);
        // Raised after the second has been walked, so the speeds walked are 2, 3, 4 and 5; the
        // last raise has no effect on the result.
        rising.speed += 1.0f;
    }
    // 2 + 3 + 4 + 5 units against 4 x 2.
    EXPECT_NEAR(Where(steady).z + 45.0f, 8.0f, 0.3f);
    EXPECT_NEAR(Where(rising).z + 45.0f, 14.0f, 0.3f);
}

// In a large crowd an agent far from its destination is stepped every few frames, by the time
// since its last step, and drawn carried on by its velocity in between: it keeps its pace and
// moves every frame.
TEST_F(NavAgentTest, InALargeCrowdAnAgentFarFromItsDestinationKeepsItsPaceAndMovesEveryFrame) {
    Floor(30, 200);
    Build();
    // Twenty rows of 25, one unit apart, from z = 98 down to 79. They make the crowd large but are
    // too far off to get in the way.
    for (int i = 0; i < 500; ++i)  // standing at the other end of the street
        Agent("idle", {static_cast<float>(i % 25) - 12.0f, 0, 98.0f - static_cast<float>(i / 25)});
    NavAgent& far = Agent("far", {-10, 0, -90});
    NavAgent& near = Agent("near", {10, 0, -90});
    far.SetDestination({-10, 0, 90});
    // Only 20 units to go, against 180 for the other, and at most 8.75 of them are walked in the
    // 2.5 seconds of the test. It does not arrive, so its distance can serve as the measure for
    // the far agent.
    near.SetDestination({10, 0, -70});
    engine.RunFor(0.5);  // both up to speed
    const float farStart = Where(far).z, nearStart = Where(near).z;
    float farZ = farStart;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step();
        // An even pace is 3.5 / 60, about 0.058 units a frame, and at least half of that is asked
        // for. An agent moved only on the frames it is stepped would stand still in between and
        // fail here.
        EXPECT_GT(Where(far).z, farZ + 0.5f * far.speed / 60.0f) << "frame " << frame;
        farZ = Where(far).z;
    }
    // 120 frames are 2 seconds, so 7 units are due.
    EXPECT_NEAR(farZ - farStart, 2.0f * far.speed, 0.2f);
    EXPECT_NEAR(farZ - farStart, Where(near).z - nearStart, 0.1f);
}

TEST_F(NavAgentTest, ADisabledAgentStopsAtOnceAndNoLongerMovesItsObject) {
    Floor(20, 20);
    Build();
    NavAgent& agent = Agent("walker", {0, 0, -8});
    agent.SetDestination({0, 0, 8});
    engine.RunFor(1.0);
    const vec3 stoppedAt = Where(agent);
    // Shows that the agent was on its way: a second at 3.5 takes it from -8 to about -4.5.
    EXPECT_GT(stoppedAt.z, -6.0f);
    agent.SetEnabled(false);
    engine.RunFor(2.0);
    // Compared exactly, since a disabled agent must not even drift or coast to a halt.
    EXPECT_EQ(Where(agent), stoppedAt);
    EXPECT_EQ(agent.GetVelocity(), vec3(0.0f));
}

TEST_F(NavAgentTest, ADestinationOffTheMeshGoesToTheNearestPointOnIt) {
    Floor(20, 20);
    Build();
    NavAgent& agent = Agent("walker", {0, 0, 0});
    agent.SetDestination({0, 3, 100});
    // The floor ends at z = 10 with its top at y = 0, so the destination is brought back from 100
    // and down from 3. The wide tolerance leaves room for a mesh that ends short of the floor's
    // edge.
    EXPECT_NEAR(agent.GetDestination().z, 10.0f, 1.0f);
    EXPECT_NEAR(agent.GetDestination().y, 0.0f, 0.2f);
    engine.RunFor(6.0);
    EXPECT_LT(glm::distance(Where(agent), agent.GetDestination()), agent.radius);
}

TEST_F(NavAgentTest, TwoAgentsHeadOnDoNotPassThroughEachOther) {
    Floor(6, 30);
    Build();
    NavAgent& north = Agent("north", {0, 0, -10});
    // Slightly off the other's line, so that the two do not meet in perfect symmetry.
    NavAgent& south = Agent("south", {0.05f, 0, 10});
    north.SetDestination({0, 0, 10});
    south.SetDestination({0, 0, -10});
    float closest = 100.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        engine.Step();
        closest = std::min(closest, glm::distance(Where(north), Where(south)));
    }
    // The radii add up to 0.8, so the centres may come as near as 0.64 while the agents squeeze
    // past.
    EXPECT_GE(closest, 0.8f * (north.radius + south.radius));
    // Keeping apart is not enough: both must also get by and near their goals, so two agents stuck
    // face to face fail.
    EXPECT_GT(Where(north).z, 8.0f);
    EXPECT_LT(Where(south).z, -8.0f);
}

TEST_F(NavAgentTest, AHordeChasingAMovingTargetPacksAroundItWithoutSinkingIntoEachOther) {
    Floor(12, 80);
    Build();
    // A fixed seed gives the same starting places on each run. The closest distance is taken from
    // the first frame on, so those places count towards the result.
    engine::Random::InitState(7);
    std::vector<NavAgent*> horde;
    std::vector<float> startZ;
    for (int i = 0; i < 120; ++i) {
        horde.push_back(&Agent("zombie", {engine::Random::Range(-5.0f, 5.0f), 0, engine::Random::Range(-38.0f, -8.0f)}));
        startZ.push_back(Where(*horde.back()).z);
    }
    vec3 target{0, 0, -5};
    float closest = 100.0f;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        target.z += 2.0f / 60.0f;  // slower than the horde, which catches up and packs around it
        // Sets a new destination on each agent in each frame, as a chase does, so agents must keep
        // walking while their goals change.
        for (NavAgent* agent : horde) agent->SetDestination(target);
        engine.Step();
        for (std::size_t i = 0; i < horde.size(); ++i)
            for (std::size_t j = i + 1; j < horde.size(); ++j)
                closest = std::min(closest, glm::distance(Where(*horde[i]), Where(*horde[j])));
    }
    // Bodies may be pressed together; no two may sink halfway into each other.
    EXPECT_GE(closest, 0.5f * 2.0f * horde.front()->radius);
    float nearest = 100.0f;
    for (std::size_t i = 0; i < horde.size(); ++i) {
        nearest = std::min(nearest, glm::distance(Where(*horde[i]), target));
        // The target ends at z = 19 and the starts lie between -38 and -8, so 15 units is within
        // reach of those that start nearest as well as those furthest back.
        EXPECT_GT(Where(*horde[i]).z - startZ[i], 15.0f) << "zombie " << i << " fell behind";
    }
    EXPECT_LT(nearest, 1.0f);
}

// The destination is kept while the agent is disabled, and no second SetDestination is needed. The
// 16 units take under 5 of the 6 seconds given.
TEST_F(NavAgentTest, ADestinationGivenWhileDisabledIsWalkedToOnceEnabled) {
    Floor(20, 20);
    Build();
    NavAgent& agent = Agent("walker", {0, 0, -8});
    agent.SetEnabled(false);
    agent.SetDestination({0, 0, 8});
    engine.RunFor(1.0);
    EXPECT_EQ(Where(agent), vec3(0, 0, -8));
    agent.SetEnabled(true);
    engine.RunFor(6.0);
    EXPECT_NEAR(Where(agent).z, 8.0f, 0.4f);
}

TEST_F(NavAgentTest, AWalkableObjectWithABoxColliderIsCutFromTheCollider) {
    auto& ground = Create("ground");
    // Kept inactive until the collider has its size and centre, so that nothing is enabled with
    // the default values. The collider's top is at -0.1 + 0.1 = 0, and the walk from -8 to 8 would
    // be impossible on a unit cube.
    ground.SetActive(false);
    ground.AddComponent<engine::NavSurface>();  // its own box is the default unit cube
    auto& collider = ground.AddComponent<engine::BoxCollider>();
    collider.size = {20, 0.2f, 20};
    collider.center = {0, -0.1f, 0};
    ground.SetActive(true);
    Build();
    NavAgent& agent = Agent("walker", {0, 0, -8});
    agent.SetDestination({0, 0, 8});
    engine.RunFor(6.0);
    EXPECT_NEAR(Where(agent).z, 8.0f, 0.4f);
}

// This scene did not come from a loader, so enabling the agent cuts no mesh and it waits. Build()
// has to take in the agents that are already there, without a frame stepped.
TEST_F(NavAgentTest, AnAgentPlacedBeforeTheMeshIsCutJoinsItWhenItIs) {
    Floor(20, 20);
    NavAgent& agent = Agent("early", {0, 0, 0});
    EXPECT_FALSE(agent.IsOnNavMesh());
    Build();
    EXPECT_TRUE(agent.IsOnNavMesh());
}

// Loads a scene of a floor, with or without an agent on it, the way the game loads its levels.
class NavLoadTest : public NavAgentTest {
protected:
    void Load(bool withAgent, float length = 20) {
        auto loader = std::make_shared<engine::FunctionSceneLoader>();
        // Captures by value, as the loader is handed over and the function can run after Load()
        // has returned.
        loader->Add("level", [withAgent, length](engine::Scene& scene) {
            auto& floor = scene.CreateObject("floor").AddComponent<engine::NavSurface>();
            floor.size = {20, 0.2f, length};
            floor.GetTransform().SetPosition({0, -0.1f, 0});
            if (withAgent) scene.CreateObject("walker").AddComponent<NavAgent>().radius = 0.4f;
        });
        engine.Scenes().SetBuildList({{0, "level", ""}});
        engine.Scenes().SetLoader(loader);
        // LoadSceneNow gives back a fault, so an empty optional means the level loaded.
        ASSERT_EQ(engine.LoadSceneNow(0), std::nullopt);
    }
};

// Cutting a mesh that nobody walks on is put off. Adding the first agent starts it within the same
// call, and the agent is on the mesh before any frame is stepped.
TEST_F(NavLoadTest, ASceneWithoutAgentsIsNotCutUntilTheFirstAgentIsEnabled) {
    Load(false);
    EXPECT_EQ(navigation.Mesh(), nullptr);
    NavAgent& agent = Agent("late", {0, 0, 0});
    EXPECT_NE(navigation.Mesh(), nullptr);
    EXPECT_TRUE(agent.IsOnNavMesh());
    agent.SetDestination({0, 0, 5});
    engine.RunFor(3.0);
    EXPECT_NEAR(Where(agent).z, 5.0f, 0.4f);
}

TEST_F(NavLoadTest, AnAgentInTheLoadedSceneIsOnTheMeshAtOnce) {
    Load(true);
    EXPECT_TRUE(engine::FindObjectOfType<NavAgent>()->IsOnNavMesh());
}

// A long level is cut a few tiles a frame after its first agent appears; one sent at once to the
// far end, over tiles not cut yet, still gets there.
TEST_F(NavLoadTest, AnAgentSentAcrossALevelNotYetCutGetsThere) {
    Load(false, 200);
    NavAgent& agent = Agent("late", {0, 0, -95});
    ASSERT_NE(navigation.Mesh(), nullptr);
    // The level is 200 long, eight tiles, so the ones not cut yet must lie between the agent and
    // its goal.
    EXPECT_FALSE(navigation.Mesh()->Complete());
    EXPECT_TRUE(agent.IsOnNavMesh());
    agent.SetDestination({0, 0, 95});
    // The goal stands at the far end even though its tile may not be there yet; it must not be
    // pulled back to the edge of what has been cut.
    EXPECT_NEAR(agent.GetDestination().z, 95.0f, 0.5f);
    engine.RunFor(1.0);
    EXPECT_TRUE(navigation.Mesh()->Complete());
    // With the second before, 60 seconds in all: 190 units at 3.5 take about 54, so there is
    // little time to spare for waiting at the uncut part.
    engine.RunFor(59.0);
    EXPECT_LT(glm::distance(Where(agent), vec3(0, 0, 95)), 0.5f);
}

struct SettingsCase {
    const char* json;
    const char* fault;  // null when the settings are good
    // GoogleTest finds this by the argument's type and prints the JSON for a failing case instead
    // of raw bytes.
    friend void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.json; }
};

class NavSettingsParse : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(NavSettingsParse, ReportsTheFaultyEntry) {
    engine::NavSettings settings;
    engine::LoadSite site = engine::LoadSite::InMemory();
    const bool read = engine::ParseNavSettings(engine::Json::parse(GetParam().json), engine::Json::json_pointer(), site, settings);
    EXPECT_EQ(read, !GetParam().fault);
    // A good document must leave the error empty. A fault starts with the JSON path of the entry
    // at fault, such as /cellSize, so that it can be found in the file.
    EXPECT_EQ(site.Error(), GetParam().fault ? GetParam().fault : "");
}

// Covers a wrong type, values under the lower bound, a slope at its excluded limit of 90, a
// fraction where a whole count is wanted, an unknown key and a document that is not an object. The
// messages are compared in full, so rewording one or adding a setting means changing this table.
INSTANTIATE_TEST_SUITE_P(Table, NavSettingsParse,
                         ::testing::Values(SettingsCase{R"({"agentRadius": 0.5, "maxSlope": 30})", nullptr},
                                           SettingsCase{R"({"agentRadius": "wide"})", "/agentRadius: expected a number"},
                                           SettingsCase{R"({"agentRadius": 0})", "/agentRadius: must be at least 0.010000"},
                                           SettingsCase{R"({"cellSize": 0})", "/cellSize: must be at least 0.010000"},
                                           SettingsCase{R"({"maxSlope": 90})", "/maxSlope: must be below 90"},
                                           SettingsCase{R"({"maxAgents": 2.5})", "/maxAgents: expected a number"},
                                           SettingsCase{R"({"radius": 1})", "/radius: unknown key 'radius'; expected agentRadius, agentHeight, "
                                                                             "maxClimb, maxSlope, cellSize, cellHeight or maxAgents"},
                                           SettingsCase{R"([1])", "/: expected an object"}));

}  // namespace
