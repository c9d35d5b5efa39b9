/*
 * Checks how a camera converts points between world, viewport and screen space, and which cameras
 * are chosen for the main view and for drawing. The conversions are tested first against figures
 * worked out by hand, then by round trips through tilted cameras and partial viewports. Viewport
 * points run from 0 to 1 across the camera's own rect, screen points are in pixels with y upwards,
 * and in both z is the depth in front of the camera.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/Rotation.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using glm::vec3;

void ExpectNear(const vec3& actual, const vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing_support::EngineTest {
protected:
    CameraTest() {
        // The size is static state shared by all cameras, so it is set again for each test. The
        // pixel figures below and the aspect of 540 / 960 = 0.5625 depend on it.
        engine::Screen::width = 540;
        engine::Screen::height = 960;
    }
    // The default tag makes a camera a candidate for the main one; a test that wants an ordinary
    // camera must pass another tag.
    Camera& MakeCamera(const std::string& name = "Camera", const std::string& tag = "MainCamera") {
        engine::GameObject& object = Create(name);
        object.tag = tag;
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, PointStraightAheadMapsToTheScreenCentreAtItsDepthAndBack) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetPosition({1, 2, 3});
    // A quarter turn about Y swings the forward axis from +Z to +X, so the point 10 units along X
    // has depth 10.
    camera.GetTransform().SetRotation(engine::Euler({0, 90, 0}));  // looking along +X
    const vec3 ahead{11, 2, 3};

    ExpectNear(camera.WorldToScreenPoint(ahead), {270, 480, 10});
    ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 10});
    ExpectNear(camera.ScreenToWorldPoint({270, 480, 10}), ahead);
}

TEST_F(CameraTest, OffCentrePointsFollowTheFieldOfViewAndAspect) {
    Camera& camera = MakeCamera();
    camera.fieldOfView = 90.0f;  // tan(45°) = 1: at depth 10 the view spans ±10 high, ±5.625 wide
    ExpectNear(camera.WorldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10});
    ExpectNear(camera.WorldToViewportPoint({-5.625f, -5, 10}), {0.0f, 0.25f, 10});
    // Half of the 5.625 half-width lies at viewport x = 0.75, and 0.75 × 540 = 405 pixels.
    ExpectNear(camera.WorldToScreenPoint({2.8125f, 0, 10}), {405, 480, 10});
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -4}).z, 0.0f) << "a point behind the camera has a negative depth";
}

struct RoundTrip {
    const char* name;
    // Left, bottom, width and height as fractions of the screen: {0.5, 0.25, 0.5, 0.5} starts at
    // pixel (270, 240) and covers 270 × 480.
    glm::vec4 rect;
    vec3 euler;
    vec3 viewportPoint;
};
void PrintTo(const RoundTrip& trip, std::ostream* out) { *out << trip.name; }

class CameraRoundTripTest : public CameraTest, public testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTripTest, ViewportAndScreenPointsComeBackFromTheWorld) {
    Camera& camera = MakeCamera();
    camera.rect = GetParam().rect;
    camera.GetTransform().SetPosition({-3, 4, 5});
    camera.GetTransform().SetRotation(engine::Euler(GetParam().euler));
    const vec3 viewport = GetParam().viewportPoint;

    const vec3 world = camera.ViewportToWorldPoint(viewport);
    // Depth is measured along the view direction, not as the straight distance to the point, which
    // is longer for anything off centre.
    EXPECT_NEAR(glm::dot(world - camera.GetTransform().GetPosition(), camera.GetTransform().GetForward()), viewport.z, 1e-3f);
    ExpectNear(camera.WorldToViewportPoint(world), viewport);
    const vec3 screen = camera.WorldToScreenPoint(world);
    // The tolerance is wider here because a small error on the screen grows with depth when turned
    // back into world units, and depths go up to 60.
    ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-2f);
    ExpectNear(camera.ScreenToViewportPoint(screen), viewport);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTripTest,
                         testing::Values(RoundTrip{"FullScreenCorner", {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 5}},
                                         RoundTrip{"TiltedAndTurned", {0, 0, 1, 1}, {35, 120, 10}, {0.8f, 0.3f, 25}},
                                         RoundTrip{"LowerHalfViewport", {0, 0, 1, 0.5f}, {10, -40, 0}, {0.25f, 0.9f, 3}},
                                         RoundTrip{"OffsetViewport", {0.5f, 0.25f, 0.5f, 0.5f}, {-20, 200, 0}, {1.0f, 1.0f, 60}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CameraTest, ViewportRectPlacesScreenPointsInItsPart) {
    Camera& camera = MakeCamera();
    camera.rect = {0.5f, 0.5f, 0.5f, 0.5f};  // the upper right quarter: 270 × 480 pixels from (270, 480)
    // The centre of that quarter is (270 + 135, 480 + 240).
    ExpectNear(camera.WorldToScreenPoint({0, 0, 7}), {405, 720, 7});
    EXPECT_NEAR(camera.Aspect(), 270.0f / 480.0f, 1e-6f);
}

TEST_F(CameraTest, MainCameraIsTheActiveEnabledOneTaggedMainCamera) {
    Camera& untagged = MakeCamera("Untagged", "Untagged");
    Camera& disabled = MakeCamera("Disabled");
    disabled.SetEnabled(false);
    Camera& inactive = MakeCamera("Inactive");
    inactive.GetGameObject().SetActive(false);
    // Each of the three cameras fails just one condition: the tag, the enabled flag or the active
    // object.
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera& main = MakeCamera("Main");
    EXPECT_EQ(Camera::Main(), &main);
    // Swapping which camera is enabled must change the answer at once, so the choice cannot be one
    // remembered from the earlier call.
    main.SetEnabled(false);
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &disabled);
    EXPECT_NE(Camera::Main(), &untagged);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderSkippingSwitchedOffOnes) {
    Camera& front = MakeCamera("Front");
    front.depth = 5;
    Camera& back = MakeCamera("Back");
    back.depth = -1;
    Camera& off = MakeCamera("Off");
    off.SetEnabled(false);
    // The lower depth comes first although that camera was created second, so creation order does
    // not decide.
    EXPECT_EQ(Camera::AllInDrawOrder(), (std::vector<Camera*>{&back, &front}));
}

}  // namespace
