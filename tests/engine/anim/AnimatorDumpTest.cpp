#include "engine/core/Log.h"
#include "engine/sim/StateDump.h"
#include "tests/engine/anim/AnimatorFixture.h"

namespace {

using anim_testing::HoldClip;
using engine::Json;

// A base layer that cross-fades Idle -> Run over a second, and an upper layer at half weight.
const Json kLayeredController = Json::parse(R"({
  "parameters": [{"name": "Run", "type": "bool"}, {"name": "Hit", "type": "trigger"},
                 {"name": "Speed", "type": "float"}],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run"}],
     "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run"}], "duration": 1.0}]},
    {"name": "Arms", "weight": 0.5, "defaultState": "Aim", "states": [{"name": "Aim", "clip": "idle"}]}]})");

class AnimatorDumpTest : public anim_testing::AnimatorTest {
protected:
    AnimatorDumpTest() : AnimatorTest({{"idle", HoldClip("Body", {0, 0, 0})}, {"run", HoldClip("Body", {0, 0, 10}, 2.0f)}}) {}

    static Json StateOf(const std::string& path) {
        const Json dump = engine::StateDump::Capture("now");
        for (const Json& object : dump["objects"])
            if (object["path"] == path)
                for (const Json& component : object["components"])
                    if (component["type"] == "Animator") return component.value("state", Json());
        ADD_FAILURE() << "no animator at " << path;
        return {};
    }
};

TEST_F(AnimatorDumpTest, ShowsEveryParameterByItsKindAndEachLayersStateAndCrossFade) {
    engine::Animator& animator = Actor(kLayeredController);
    engine.Step();
    animator.SetBool("Run", true);
    animator.SetTrigger("Hit");
    animator.SetFloat("Speed", 1.25f);
    engine.Step();  // Run's cross-fade begins; the trigger waits, no transition takes it

    const Json state = StateOf("/Actor");
    EXPECT_EQ(state["parameters"], (Json{{"Run", true}, {"Hit", true}, {"Speed", 1.25}}));
    ASSERT_EQ(state["layers"].size(), 2u);
    const Json& base = state["layers"][0];
    EXPECT_EQ(base["name"], "Base");
    EXPECT_EQ(base["state"], "Idle");
    EXPECT_EQ(base["next"], "Run");
    EXPECT_EQ(base["weight"], 1.0);
    const Json& arms = state["layers"][1];
    EXPECT_EQ(arms["state"], "Aim");
    EXPECT_EQ(arms["next"], nullptr);
    EXPECT_EQ(arms["weight"], 0.5);
    EXPECT_NEAR(arms["normalizedTime"].get<double>(), 2.0 / 60, 1e-6);

    engine.RunFor(1.1);
    const Json later = StateOf("/Actor")["layers"][0];
    EXPECT_EQ(later["state"], "Run");
    EXPECT_EQ(later["next"], nullptr);
}

// A dump looks, and never loads: a controller that has not been needed yet stays unread, so its
// faults are reported when it plays, not by whoever took a dump.
TEST_F(AnimatorDumpTest, AnAnimatorThatHasNotPlayedShowsNothingAndLoadsNothing) {
    engine::GameObject& resting = Create("Resting");
    resting.SetActive(false);
    resting.AddComponent<engine::Animator>().controller = "nowhere";

    const Json state = StateOf("/Resting");
    EXPECT_EQ(state["parameters"], Json::object());
    EXPECT_EQ(state["layers"], Json::array());
    EXPECT_TRUE(engine::Log::Lines().empty());
}

}  // namespace
