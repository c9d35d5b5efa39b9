#include "engine/core/Engine.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/AnimatorFixture.h"

namespace {

using anim_testing::HoldClip;
using engine::Json;

// Body slides from z 0 to z 10 over two seconds, and holds there.
const Json kSlide = Json::parse(R"({"length": 2, "tracks": [{"path": "Body",
  "position": {"keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 0, 10]}]}}]})");

const Json kOneState = Json::parse(R"({"layers": [{"name": "Base", "states": [{"name": "Play", "clip": "clip"}]}]})");

struct SpeedCase {
    float speed;
    float stateSpeed;
    float timeScale;
    double seconds;
    float expectedZ;
    friend void PrintTo(const SpeedCase& c, std::ostream* out) {
        *out << "speed " << c.speed << ", state speed " << c.stateSpeed << ", time scale " << c.timeScale << ", "
             << c.seconds << " s";
    }
};

class PlaybackSpeed : public anim_testing::AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {
protected:
    PlaybackSpeed() : AnimatorTest({{"clip", kSlide}}) {}
};

TEST_P(PlaybackSpeed, ScalesClipTime) {
    const SpeedCase c = GetParam();
    Json controller = kOneState;
    controller["layers"][0]["states"][0]["speed"] = c.stateSpeed;
    engine::Animator& animator = Actor(controller);
    animator.speed = c.speed;
    engine::Time::timeScale = c.timeScale;
    engine.RunFor(c.seconds);
    EXPECT_NEAR(body->GetLocalPosition().z, c.expectedZ, 1e-3f);
    EXPECT_NEAR(animator.GetNormalizedTime(), c.speed * c.stateSpeed * c.timeScale * c.seconds / 2.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, PlaybackSpeed,
                         ::testing::Values(SpeedCase{1.0f, 1.0f, 1.0f, 0.5, 2.5f}, SpeedCase{2.0f, 1.0f, 1.0f, 0.5, 5.0f},
                                           SpeedCase{0.5f, 1.0f, 1.0f, 1.0, 2.5f}, SpeedCase{0.0f, 1.0f, 1.0f, 1.0, 0.0f},
                                           SpeedCase{2.0f, 1.5f, 1.0f, 0.5, 7.5f},   // the state's own speed multiplies
                                           SpeedCase{2.0f, 1.0f, 0.5f, 1.0, 5.0f},   // game time, not real time
                                           SpeedCase{3.0f, 1.0f, 1.0f, 1.0, 10.0f}));  // held at the end

class DestroyedNode : public anim_testing::AnimatorTest {
protected:
    DestroyedNode() : AnimatorTest({{"clip", kSlide}}) {}
};

// The animator keeps its nodes by plain pointer: once Body is gone, nothing made after it (which
// may take its very place in memory) is written to in its stead.
TEST_F(DestroyedNode, IsLeftOutAndWhatTakesItsPlaceIsLeftAlone) {
    engine::Animator& animator = Actor(kOneState);
    engine.Step();
    engine::Destroy(body->GetGameObject());
    engine.Step();
    std::vector<engine::Transform*> newcomers;
    for (int i = 0; i < 8; ++i) {
        newcomers.push_back(&Create("Newcomer", &animator.GetTransform()).GetTransform());
        newcomers.back()->SetLocalPosition({0, 5, 0});
    }
    engine.RunFor(1.0);
    for (const engine::Transform* newcomer : newcomers) EXPECT_EQ(newcomer->GetLocalPosition(), glm::vec3(0, 5, 0));
    EXPECT_GT(animator.GetNormalizedTime(), 0.5f);
}

// A second layer moves Body's x; Leg belongs to the base layer alone.
const Json kLayered = Json::parse(R"({"layers": [
  {"name": "Base", "states": [{"name": "Stand", "clip": "stand"}]},
  {"name": "Upper", "weight": 0, "states": [{"name": "Reach", "clip": "reach"}]}]})");

class LayerWeight : public anim_testing::AnimatorTest, public ::testing::WithParamInterface<float> {
protected:
    LayerWeight() : AnimatorTest({{"stand", {}}, {"reach", HoldClip("Body", {3, 0, 0})}}) {
        clips["stand"] = HoldClip("Body", {1, 0, 0});
        clips["stand"]["tracks"].push_back(HoldClip("Leg", {0, 7, 0})["tracks"][0]);
    }
};

TEST_P(LayerWeight, LaysTheLayerOverTheBasePoseByItsWeight) {
    const float weight = GetParam();
    engine::Animator& animator = Actor(kLayered);
    engine::Transform& leg = Create("Leg", &animator.GetTransform()).GetTransform();
    animator.Rebind();
    animator.SetLayerWeight(1, weight);
    engine.Step();
    EXPECT_FLOAT_EQ(body->GetLocalPosition().x, 1.0f + 2.0f * weight);
    EXPECT_FLOAT_EQ(leg.GetLocalPosition().y, 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Weights, LayerWeight, ::testing::Values(0.0f, 0.5f, 1.0f));

// The root travels 2 units forward and turns 90 degrees in each one-second loop.
const Json kWalk = Json::parse(R"({"length": 1, "loop": true, "rootMotion": {
  "position": {"keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 2]}]},
  "rotation": {"keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}}})");

class RootMotionTest : public anim_testing::AnimatorTest {
protected:
    RootMotionTest() : AnimatorTest({{"clip", kWalk}}) {}
};

TEST_F(RootMotionTest, MovesTheObjectOnlyWhenOn) {
    engine::Animator& animator = Actor(kOneState);
    engine.RunFor(1.0);
    EXPECT_EQ(animator.GetTransform().GetPosition(), glm::vec3(0.0f));
    EXPECT_LT(engine::Angle(animator.GetTransform().GetRotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
    animator.applyRootMotion = true;
    engine.RunFor(0.25);
    EXPECT_GT(animator.GetTransform().GetPosition().z, 0.3f);
    EXPECT_NEAR(engine::EulerAngles(animator.GetTransform().GetRotation()).y, 22.5f, 0.5f);
}

TEST_F(RootMotionTest, FollowsTheObjectsHeadingAcrossLoops) {
    engine::Animator& animator = Actor(kOneState);
    animator.applyRootMotion = true;
    animator.GetTransform().SetEulerAngles({0, 90, 0});  // facing +X
    engine.RunFor(2.0);
    // The track is the path in the frame the loop started in: straight ahead 2 units while turning,
    // so the first loop runs along +X and the second, begun facing -Z, along -Z.
    const glm::vec3 end = animator.GetTransform().GetPosition();
    EXPECT_NEAR(end.x, 2.0f, 0.01f);
    EXPECT_NEAR(end.z, -2.0f, 0.01f);
    EXPECT_NEAR(engine::EulerAngles(animator.GetTransform().GetRotation()).y, 270.0f, 0.5f);
}

}  // namespace
