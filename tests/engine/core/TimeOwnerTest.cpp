#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TimeOwner.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TimeOwner;

struct ClaimCase {
    const char* name;
    std::vector<std::pair<int, float>> claims;  // in the order made
    float scale, step;
};

// The highest claim sets the scale, whatever order the claims came in; the step is the normal
// step times the scale of the highest claim that lets time run.
TEST(TimeOwnerTest, TheHighestClaimSetsTheScaleAndTheHighestRunningOneTheStep) {
    const ClaimCase cases[] = {
        {"none", {}, 1.0f, 0.02f},
        {"one slow claim", {{1, 0.25f}}, 0.25f, 0.005f},
        {"a higher over a lower", {{1, 0.25f}, {2, 0.2f}}, 0.2f, 0.004f},
        {"a lower made after a higher", {{2, 0.2f}, {1, 0.25f}}, 0.2f, 0.004f},
        {"a stop over a slow motion", {{1, 0.2f}, {3, 0.0f}}, 0.0f, 0.004f},
        {"a stop alone", {{3, 0.0f}}, 0.0f, 0.02f},
        {"a claim moved", {{1, 0.2f}, {1, 0.6f}}, 0.6f, 0.012f},
    };
    for (const ClaimCase& c : cases) {
        TimeOwner::Reset();
        for (const auto& [priority, scale] : c.claims) TimeOwner::Claim(priority, scale);
        EXPECT_FLOAT_EQ(engine::Time::timeScale, c.scale) << c.name;
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, c.step) << c.name;
    }
    TimeOwner::Reset();
}

TEST(TimeOwnerTest, ReleasingAClaimGivesBackTheOnesBeneathAsTheyStand) {
    TimeOwner::Reset();
    TimeOwner::Claim(1, 0.25f);
    TimeOwner::Claim(3, 0.0f);
    TimeOwner::Claim(2, 0.2f);
    TimeOwner::Claim(2, 0.5f);
    TimeOwner::Release(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
    TimeOwner::Release(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.25f);
    EXPECT_EQ(TimeOwner::ClaimOf(2), std::nullopt);
    TimeOwner::Release(1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime, 0.02f);
}

// A claim belongs to its scene: a new engine, or a scene replaced, starts without any.
class TimeOwnerSceneTest : public testing_support::EngineTest {};

TEST_F(TimeOwnerSceneTest, AReplacedSceneTakesEveryClaimWithIt) {
    auto loader = std::make_shared<engine::FunctionSceneLoader>();
    loader->Add("level", [](engine::Scene&) {});
    engine.Scenes().SetLoader(loader);
    engine.Scenes().SetBuildList({{0, "level", ""}});
    TimeOwner::Claim(2, 0.2f);
    TimeOwner::Claim(3, 0.0f);
    engine.Scenes().LoadScene(0);
    engine.Step();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime, 0.02f);
    EXPECT_EQ(TimeOwner::ClaimOf(2), std::nullopt);
}

}  // namespace
