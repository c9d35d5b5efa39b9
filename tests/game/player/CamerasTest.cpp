/*
 * Runs the game's cameras and the player's opening path frame by frame and checks where they stand
 * at given times. The follow camera is compared with its target after each frame. The finish
 * camera is dropped with MoveDown, and the win screen's panel tells when, and how often, the fall
 * asked for a win. The start path is run on a plain object and on a physics body that drives
 * itself, to show that the halt holds both.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BrokenGlassEffect.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/PathAnimation.h"
#include "engine/tween/TweenSystem.h"
#include "game/RegisterGameTypes.h"
#include "game/player/CameraBroke.h"
#include "game/player/CameraMoving.h"
#include "game/player/StartingMovingPlayer.h"
#include "game/world/Explousion.h"
#include "tests/game/flow/WinScreenFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using glm::vec3;

// Seconds and WinsOver turn time into frames with this, so it has to agree with the length of the
// frame that engine.Step runs.
constexpr int kFramesPerSecond = 60;

// Drives and turns its object every frame, as the truck does on a bumpy street.
class Swerve : public engine::Behaviour {
public:
    // Units per frame, not per second: 0.3 along z carries the target 27 units over the test's 90
    // frames.
    vec3 velocity{0.0f};
    vec3 turn{0.0f};  // degrees per frame
    void Update() override {
        GetTransform().SetPosition(GetTransform().GetPosition() + velocity);
        GetTransform().SetEulerAngles(GetTransform().GetEulerAngles() + turn);
    }
};

// Sets its body's forward speed every physics step, as the truck drives itself.
class Drive : public engine::Behaviour {
public:
    // Setting the speed anew at each physics step is what makes it a rival to the path: a path
    // that merely moved the body once would be overruled at the next step.
    void FixedUpdate() override { GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 8}); }
};

class CamerasTest : public testing_support::EngineTest {
protected:
    CamerasTest() {
        RegisterGameTypes();
        engine::OpenLocalServices(folder.path);
        engine.AddSystem<engine::TweenSystem>();
    }

    // Adding 0.5 before the cast rounds to the nearest frame, so a product a hair under a whole
    // number does not lose one. 0.95 s gives 57 frames.
    void Seconds(double seconds) { engine.Step(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }

    TempDirectory folder;
};

struct FollowCase {
    const char* name;
    vec3 velocity;
    vec3 turn;
};

class CameraMovingTest : public CamerasTest, public testing::WithParamInterface<FollowCase> {};

TEST_P(CameraMovingTest, TheOffsetHoldsInWorldAxesEveryFrameWhateverTheTargetDoes) {
    auto& target = Create("Truck");
    auto& swerve = target.AddComponent<Swerve>();
    swerve.velocity = GetParam().velocity;
    swerve.turn = GetParam().turn;
    auto& camera = Create("Camera");
    camera.GetTransform().SetEulerAngles({20, 0, 0});
    auto& follow = camera.AddComponent<CameraMoving>();
    follow.t = &target.GetTransform();
    follow.offset = {0, 6, -9};
    const glm::quat look = camera.GetTransform().GetRotation();
    for (int frame = 0; frame < 90; ++frame) {
        engine.Step();
        // Compared without a tolerance: the camera has to be placed after the target has moved in
        // the same frame. One frame late, it would trail the driving target by 0.3 along z. ASSERT
        // ends the test at the first bad frame instead of reporting the rest.
        ASSERT_EQ(camera.GetTransform().GetPosition(), target.GetTransform().GetPosition() + follow.offset) << "frame " << frame;
        ASSERT_EQ(camera.GetTransform().GetRotation(), look) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CameraMovingTest,
                         testing::Values(FollowCase{"standing", {0, 0, 0}, {0, 0, 0}},
                                         FollowCase{"driving", {0, 0, 0.3f}, {0, 0, 0}},
                                         FollowCase{"turning on the spot", {0, 0, 0}, {0, 7, 0}},
                                         FollowCase{"rolling over while it drives", {0.05f, -0.02f, 0.3f}, {3, 11, 5}}),
                         [](const auto& param) {
                             // GoogleTest takes only letters, digits and underscores in a case
                             // name, so the spaces go: "turning on the spot" becomes
                             // "turningonthespot".
                             std::string name = param.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

// A finish camera hung from a mast, looking down the street, lens whole.
class CameraBrokeTest : public CamerasTest {
protected:
    // `height` is above the mast, not the ground, since the drop is measured in local space and
    // ends at local y 0. The sway's end value repeats the height, so it moves the camera along x
    // alone and y changes through the drop only.
    CameraBroke& FinishCamera(float height) {
        auto& mast = Create("Mast");
        mast.GetTransform().SetPosition({4, 2, 30});
        auto& camera = Create("Finish Camera", &mast.GetTransform());
        camera.GetTransform().SetLocalPosition({0, height, 0});
        camera.GetTransform().SetLocalEulerAngles({15, 200, 0});
        camera.AddComponent<engine::Camera>();
        auto& glass = camera.AddComponent<engine::BrokenGlassEffect>();
        // Off at the start, so that finding it on later proves the fall broke the lens.
        glass.SetEnabled(false);
        auto& sway = camera.AddComponent<engine::TweenAnimation>();
        sway.kind = engine::TweenKind::LocalMove;
        sway.endValue = {0.3f, height, 0};
        sway.duration = 0.8f;
        sway.loops = -1;
        sway.loopType = engine::LoopType::Yoyo;
        auto& broke = camera.AddComponent<CameraBroke>();
        broke.glass = &glass;
        broke.anims = &sway;
        engine.Step();  // the sway starts with the camera's first frame
        return broke;
    }
    // Runs `seconds`, counting the wins asked for frame by frame.
    int WinsOver(double seconds) {
        // The panel is read and hidden after each frame, so requests in different frames add up.
        // Two requests within one frame would count as one.
        int wins = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond + 0.5); ++frame) {
            engine.Step();
            wins += win_screen::TakeWins(screen);
        }
        return wins;
    }

    // Built after the base class's constructor has run, which matters because Bare needs the
    // key-value store that OpenLocalServices opens there.
    UIInstance& screen = win_screen::Bare();
};

// The fall takes one second, looked at in two halves. In-expo has covered 2^-5, or 1/32, of the
// way at half time, so from 3.0 the camera is at about 2.91, above the 2.8 asked for. The tip onto
// the side follows the drop and is given two more seconds to finish.
TEST_F(CameraBrokeTest, TheCameraDropsSlowlyThenFastToItsParentsHeightAndTipsOntoItsSide) {
    CameraBroke& broke = FinishCamera(3.0f);
    engine::Transform& camera = broke.GetTransform();
    Seconds(0.3);
    broke.MoveDown();
    // Read straight after MoveDown with no frame between, so a sway that ran on for even part of
    // the drop would show as a different x.
    const float startX = camera.GetLocalPosition().x;
    EXPECT_EQ(WinsOver(0.5), 0);
    EXPECT_GT(camera.GetLocalPosition().y, 2.8f) << "in-expo: hardly moving half way through";
    EXPECT_EQ(camera.GetLocalPosition().x, startX) << "the sway stops where it was";
    EXPECT_EQ(WinsOver(0.5), 1) << "the win screen opens as the drop ends";
    EXPECT_NEAR(camera.GetLocalPosition().y, 0.0f, 1e-4f);
    EXPECT_TRUE(broke.glass->IsEnabled());
    EXPECT_EQ(WinsOver(2.0), 0) << "one request per fall";
    const vec3 lying = camera.GetLocalEulerAngles();
    EXPECT_NEAR(lying.x, 15.0f, 0.01f);
    EXPECT_NEAR(lying.y, 200.0f, 0.01f);
    // 270 degrees is the same attitude as −90, a quarter turn about the view axis; x and y keep
    // the angles the camera was hung with.
    EXPECT_NEAR(lying.z, 270.0f, 0.01f);
    EXPECT_NEAR(camera.GetLocalPosition().y, 0.0f, 1e-4f);
}

// With no height to lose, the drop must still last its full second. 57 frames pass without a win,
// and the six after them cross the 60th, where the win, the glass and the tip are due.
TEST_F(CameraBrokeTest, ACameraAlreadyDownWaitsOutTheDropBeforeTippingOver) {
    CameraBroke& broke = FinishCamera(0.0f);
    engine::Transform& camera = broke.GetTransform();
    broke.MoveDown();
    EXPECT_EQ(WinsOver(0.95), 0);
    EXPECT_EQ(camera.GetLocalPosition().y, 0.0f);
    EXPECT_NEAR(camera.GetLocalEulerAngles().z, 0.0f, 0.01f) << "no tip before the second is out";
    EXPECT_FALSE(broke.glass->IsEnabled());
    EXPECT_EQ(WinsOver(0.1), 1);
    EXPECT_EQ(WinsOver(1.0), 0);
    EXPECT_NEAR(camera.GetLocalEulerAngles().z, 270.0f, 0.01f);
    EXPECT_EQ(camera.GetLocalPosition().y, 0.0f);
}

// An explosion stops every tween of the main camera, the finish camera's drop among them: a barrel
// going off during the drop must not leave the level without its win screen.
TEST_F(CameraBrokeTest, AnExplosionDuringTheDropStillOpensTheWinScreenAsTheDropEnds) {
    CameraBroke& broke = FinishCamera(3.0f);
    broke.GetGameObject().tag = "MainCamera";
    auto& barrelBlast = Create("Explosion");
    // Kept inactive while it is built, so the blast goes off at SetActive(true), half way through
    // the drop, and not before it.
    barrelBlast.SetActive(false);
    barrelBlast.AddComponent<Explousion>();
    broke.MoveDown();
    EXPECT_EQ(WinsOver(0.5), 0);
    barrelBlast.SetActive(true);
    EXPECT_EQ(WinsOver(0.5), 1);
    EXPECT_TRUE(broke.glass->IsEnabled());
    EXPECT_EQ(WinsOver(2.0), 0) << "one request per fall";
}

// The moments looked at are 1.0, 2.1, 3.9, 4.2 and 12.2 s. Eight seconds of path and two of halt
// end at 10 s, so the last look comes well after the arrival.
TEST_F(CamerasTest, TheStartPathHaltsFromTwoToFourSecondsAndGoesOn) {
    auto& player = Create("Player");
    auto& path = player.AddComponent<engine::PathAnimation>();
    path.waypoints = {{0, 0, 20}, {0, 0, 40}};
    path.duration = 8.0f;
    player.AddComponent<StartingMovingPlayer>().path = &path;
    auto z = [&] { return player.GetTransform().GetPosition().z; };
    Seconds(1.0);
    const float early = z();
    Seconds(1.1);
    const float halted = z();
    EXPECT_GT(halted, early) << "moving up to 2 s";
    Seconds(1.8);
    EXPECT_EQ(z(), halted) << "still at 3.9 s";
    Seconds(0.3);
    EXPECT_GT(z(), halted) << "going on after 4 s";
    Seconds(8.0);
    EXPECT_NEAR(z(), 40.0f, 1e-3f) << "the halt only delays the path";
}

// The path, not the body's own driving, moves it from the start to the path's end: it stands still
// through the halt, and from the last point it drives on at its own pace.
TEST_F(CamerasTest, ABodyThatDrivesItselfHaltsOnTheStartPathAndDrivesOnFromItsEnd) {
    engine.AddSystem<engine::PhysicsSystem>();
    auto& player = Create("Player");
    player.SetActive(false);
    player.AddComponent<engine::BoxCollider>();
    auto& body = player.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    player.AddComponent<Drive>();
    auto& path = player.AddComponent<engine::PathAnimation>();
    // Three legs of 8 units in 3 s with linear ease make 8 units a second, the same pace as Drive.
    // The body is at 8 after 1 s, stands at 16 from 2 to 4 s, reaches 24 at 5 s and, driving
    // itself, 32 at 6 s.
    path.waypoints = {{0, 0, 8}, {0, 0, 16}, {0, 0, 24}};
    path.duration = 3.0f;
    path.ease = engine::Ease::Linear;
    player.AddComponent<StartingMovingPlayer>().path = &path;
    player.SetActive(true);
    auto z = [&] { return player.GetTransform().GetPosition().z; };
    Seconds(1.0);
    EXPECT_NEAR(z(), 8.0f, 0.2f) << "on the path at its pace";
    Seconds(1.1);
    const float halted = z();
    EXPECT_NEAR(halted, 16.0f, 0.2f);
    Seconds(1.8);
    EXPECT_EQ(z(), halted) << "still at 3.9 s, though it drives itself";
    Seconds(1.1);
    EXPECT_NEAR(z(), 24.0f, 0.2f) << "at the path's end at 5 s";
    Seconds(1.0);
    // A kinematic body would not be carried along by the velocity Drive sets, so it has to be an
    // ordinary one again once the path is done.
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_NEAR(z(), 32.0f, 0.3f) << "driving on by itself";
}

}  // namespace
