#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavigationSystem.h"

namespace {

using engine::NavAgent;
using glm::vec3;

// The crowd starts with room for 64 agents and doubles it as agents join, up to the settings' most.
// A march on a long floor: 64 walkers in a block heading up it together, the crowd's first room full,
// and one more joining far off at 0.3 s.
struct March {
    explicit March(int maxAgents) : navigation(engine.AddSystem<engine::NavigationSystem>(Settings(maxAgents))) {
        engine::Log::SetEcho(false);
        auto& floor = engine::CreateObject("floor").AddComponent<engine::NavSurface>();
        floor.GetTransform().SetPosition({0, -0.1f, 0});
        floor.size = {40, 0.2f, 200};
        navigation.Build(engine.ActiveScene());
        for (int i = 0; i < 64; ++i) Walker({static_cast<float>(i % 8) * 1.5f - 5.0f, 0, static_cast<float>(i / 8) * 1.5f - 90.0f});
        for (NavAgent* walker : walkers) walker->SetDestination(walker->GetTransform().GetPosition() + vec3(0, 0, 120));
        engine.RunFor(0.3);
        engine::Log::Clear();
        lateJoined = Walker({15, 0, 90}).IsOnNavMesh();
        engine.RunFor(2.0);
    }
    static engine::NavSettings Settings(int maxAgents) {
        engine::NavSettings settings;
        settings.maxAgents = maxAgents;
        return settings;
    }
    NavAgent& Walker(vec3 at) {
        auto& object = engine::CreateObject("walker " + std::to_string(walkers.size()));
        object.GetTransform().SetPosition(at);
        NavAgent& agent = object.AddComponent<NavAgent>();
        walkers.push_back(&agent);
        return agent;
    }
    vec3 Where(std::size_t walker) const { return walkers[walker]->GetTransform().GetPosition(); }

    engine::Engine engine;
    engine::NavigationSystem& navigation;
    std::vector<NavAgent*> walkers;
    bool lateJoined = false;
};

// Once into a crowd that grows for the late walker, once into one at its most that turns it away:
// the block walks on alike, each walker keeping its place, its speed and its path.
TEST(NavCrowdRoomTest, AgentsMovedToALargerCrowdWalkOnAsTheyWere) {
    std::vector<vec3> grown;
    {
        const March march(128);
        EXPECT_TRUE(march.lateJoined);
        EXPECT_TRUE(engine::Log::Lines().empty());
        for (std::size_t i = 0; i < 64; ++i) grown.push_back(march.Where(i));
    }
    const March kept(64);
    EXPECT_FALSE(kept.lateJoined);
    float walked = 0.0f;
    for (std::size_t i = 0; i < 64; ++i) {
        walked += kept.Where(i).z - (static_cast<float>(i / 8) * 1.5f - 90.0f);
        EXPECT_LT(glm::distance(grown[i], kept.Where(i)), 0.05f) << i;
    }
    EXPECT_GT(walked / 64.0f, 3.0f);
}

TEST(NavCrowdRoomTest, ACrowdAtItsMostTurnsTheNextAgentAwayAndSaysSo) {
    const March march(64);
    EXPECT_FALSE(march.lateJoined);
    EXPECT_EQ(engine::Log::Lines(), std::vector<std::string>{"warning: NavAgent 'walker 64': the crowd is full (64 agents)"});
}

}  // namespace
