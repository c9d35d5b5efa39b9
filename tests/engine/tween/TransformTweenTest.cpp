/*
 * Runs tweens of rotation, position and scale on Transforms and compares the result at chosen
 * moments, often halfway as well as at the end, because the midpoint shows which way a value
 * travelled. Linear easing is set where a midpoint is computed by hand. Rotations are compared by
 * angle or by direction vectors where Euler angles could read differently for the same pose.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Rotation.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Tween;
using glm::vec3;

class TransformTween : public tween_test::TweenTest {
protected:
    // Derived from the world rotation, so whole turns are lost: 540 degrees reads as 180.
    float Yaw(const engine::Transform& t) const { return engine::EulerAngles(t.GetRotation()).y; }
};

TEST_F(TransformTween, RotateTakesTheShortWayAcrossZero) {
    engine::Transform& turret = Object("turret");
    turret.SetEulerAngles({0, 350, 0});
    Tween::Rotate(turret, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    engine.RunFor(0.5);
    // From 350 to 10 the short way is 20 degrees, so halfway is 0; the long way would be at 180.
    // The angle between rotations is used because a yaw this close to zero might read as almost
    // 360.
    EXPECT_NEAR(engine::Angle(turret.GetRotation(), engine::Euler({0, 0, 0})), 0.0f, 0.05f);
    engine.RunFor(0.5);
    EXPECT_NEAR(Yaw(turret), 10.0f, 1e-3f);
}

TEST_F(TransformTween, FullTurnsSpinThroughEveryDegree) {
    engine::Transform& wheel = Object("wheel");
    // The end is the same pose as the start, so a shortest-way rotation would not move at all. A
    // sixth of 720 is 120, and three quarters is 540, seen as 180.
    Tween::LocalRotate(wheel, {0, 720, 0}, 1.0f, engine::RotateMode::FullTurns).SetEase(Ease::Linear);
    engine.Step(10);  // 1/6 s
    EXPECT_NEAR(Yaw(wheel), 120.0f, 0.05f);
    engine.Step(35);  // 3/4 s: one and a half turns
    EXPECT_NEAR(Yaw(wheel), 180.0f, 0.05f);
    engine.Step(15);
    EXPECT_LT(engine::Angle(wheel.GetRotation(), glm::quat(1, 0, 0, 0)), 0.05f);
}

TEST_F(TransformTween, RelativeRotateTurnsFurtherFromTheStart) {
    engine::Transform& door = Object("door");
    door.SetEulerAngles({0, 30, 0});
    Tween::Rotate(door, {0, 60, 0}, 0.5f).SetRelative();
    engine.RunFor(0.5);
    // 30 + 60; an absolute rotation would have ended at 60.
    EXPECT_NEAR(Yaw(door), 90.0f, 1e-3f);
}

TEST_F(TransformTween, LookAtEndsFacingThePointAndAnAxisConstraintOnlyYaws) {
    engine::Transform& free = Object("free");
    engine::Transform& upright = Object("upright");
    const vec3 point{10, 10, 0};
    Tween::LookAt(free, point, 0.5f);
    Tween::LookAt(upright, point, 0.5f, engine::AxisConstraint::Y);
    engine.RunFor(0.5);
    // Both vectors have length 1, so a dot product of 1 means the same direction. For the
    // constrained object the height of the point is dropped, leaving (1, 0, 0).
    EXPECT_NEAR(glm::dot(free.GetForward(), glm::normalize(point)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(upright.GetForward(), vec3(1, 0, 0)), 1.0f, 1e-5f);
}

TEST_F(TransformTween, FaceFollowsATargetThatMovesDuringTheTween) {
    engine::Transform& camera = Object("camera");
    engine::Transform& truck = Object("truck", {0, 0, 10});
    Tween::Face(camera, truck, 1.0f);
    Tween::MoveX(truck, 10.0f, 1.0f);
    engine.RunFor(1.0);
    // Aiming at the truck's first position would leave the camera facing (0, 0, 1), for a dot
    // product of only about 0.71.
    EXPECT_NEAR(glm::dot(camera.GetForward(), glm::normalize(vec3(10, 0, 10))), 1.0f, 1e-5f);
}

TEST_F(TransformTween, SingleAxisMoveLeavesTheOtherAxesToOthers) {
    engine::Transform& car = Object("car");
    Tween::MoveX(car, 4.0f, 1.0f);
    Tween::MoveZ(car, -2.0f, 1.0f);
    engine.RunFor(0.5);
    // Survives only if both tweens write just their own axis; writing a whole stored position
    // would wipe out the 3 on y.
    car.SetPosition(car.GetPosition() + vec3(0, 3, 0));  // a jump from elsewhere
    engine.RunFor(0.5);
    EXPECT_EQ(car.GetPosition(), vec3(4, 3, -2));
}

TEST_F(TransformTween, WorldAndLocalMovesUnderAMovedParent) {
    engine::Transform& parent = Object("parent", {10, 0, 0});
    engine::Transform& world = Create("world", &parent).GetTransform();
    engine::Transform& local = Create("local", &parent).GetTransform();
    Tween::Move(world, {1, 2, 3}, 0.5f);
    Tween::LocalMove(local, {1, 2, 3}, 0.5f);
    engine.RunFor(0.5);
    EXPECT_EQ(world.GetPosition(), vec3(1, 2, 3));
    // The parent's 10 on x is added to the local 1.
    EXPECT_EQ(local.GetPosition(), vec3(11, 2, 3));
}

TEST_F(TransformTween, ScalePerAxisAndOvershootingEase) {
    engine::Transform& panel = Object("panel");
    Tween::Scale(panel, {2, 1, 0.5f}, 1.0f).SetEase(Ease::OutBack);
    engine.RunFor(0.5);
    // x runs from 1 to 2, a range of 1, so the ease value of 1.0876975 is added to the start
    // unscaled.
    EXPECT_NEAR(panel.GetLocalScale().x, 1.0f + 1.0876975f, 1e-4f);  // past the end on the way
    engine.RunFor(0.5);
    EXPECT_EQ(panel.GetLocalScale(), vec3(2, 1, 0.5f));
}

TEST_F(TransformTween, AnyValueThroughAGetterAndASetter) {
    engine::Transform& light = Object("light");
    engine::Color color = engine::Color::White();
    // The tween is bound to the light but changes only the local colour, which the lambdas hold by
    // reference and which must outlive it.
    Tween::To<engine::Color>(
        light, [&] { return color; }, [&](const engine::Color& value) { color = value; }, engine::Color::Red(), 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo);
    engine.RunFor(0.5);
    // Green is the channel to watch: it falls from 1 in white to 0 in red, and the yoyo's second
    // loop brings it back.
    EXPECT_NEAR(color.g, 0.5f, 1e-3f);
    engine.RunFor(0.5);
    EXPECT_NEAR(color.g, 0.0f, 1e-5f);
    engine.RunFor(1.0);
    EXPECT_EQ(color, engine::Color::White());
}

}  // namespace
