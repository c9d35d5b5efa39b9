/*
 * Checks path curves directly and through tweens that move an object along them. The curve tests
 * sample PointAt over 0 to 1 and look at the distance to the points, the evenness of the steps and
 * the length. The tween tests step the engine and read the object's transform, for position and
 * for facing. The shared zig-zag runs through both the Catmull-Rom and the linear type.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/tween/PathCurve.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::PathCurve;
using engine::PathType;
using engine::Tween;
using glm::vec3;

const std::vector<vec3> kZigZag{{0, 0, 0}, {4, 0, 3}, {8, 2, 0}, {12, 0, 5}, {12, 0, 12}};

struct PathCase {
    PathType type;
    const char* name;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class PathThroughPoints : public tween_test::TweenTest, public testing::WithParamInterface<PathCase> {};

TEST_P(PathThroughPoints, TweenPassesThroughEveryWaypointAndStopsOnTheLast) {
    engine::Transform& car = Object("car", kZigZag.front());
    // The path starts from where the car stands, so the first point is left out here; the curve
    // test below passes all five.
    const std::vector<vec3> waypoints(kZigZag.begin() + 1, kZigZag.end());
    // A linear ease keeps the distance per frame even. An ease that starts fast would space the
    // frames wider there and could step past a waypoint by more than the tolerance.
    Tween::Path(car, waypoints, 2.0f, {GetParam().type}).SetEase(engine::Ease::Linear);
    std::vector<float> closest(waypoints.size(), std::numeric_limits<float>::max());
    for (int frame = 0; frame < 120; ++frame) {
        engine.Step();
        for (std::size_t i = 0; i < waypoints.size(); ++i)
            closest[i] = std::min(closest[i], glm::distance(car.GetPosition(), waypoints[i]));
    }
    // A frame covers about 0.3 units of this path: the nearest frame is within half of that.
    for (std::size_t i = 0; i < waypoints.size(); ++i) EXPECT_LT(closest[i], 0.2f) << "waypoint " << i;
    // 120 frames at 60 a second are the full 2 s, so the tween has finished and must stand exactly
    // on the last point.
    EXPECT_EQ(car.GetPosition(), waypoints.back());
}

TEST_P(PathThroughPoints, CurveRunsThroughEachPoint) {
    const PathCurve curve(kZigZag, GetParam().type, 20);
    for (const vec3& point : kZigZag) {
        // Samples 0.008 apart along the length: the nearest is within half of that.
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i <= 4000; ++i) best = std::min(best, glm::distance(curve.PointAt(i / 4000.0f), point));
        EXPECT_LT(best, 0.005f) << point.x << "," << point.y << "," << point.z;
    }
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Types, PathThroughPoints,
                         testing::Values(PathCase{PathType::CatmullRom, "CatmullRom"}, PathCase{PathType::Linear, "Linear"}),
                         [](const testing::TestParamInfo<PathCase>& param) { return param.param.name; });

TEST(PathCurve, CatmullRomKeepsAnEvenSpeed) {
    const PathCurve curve(kZigZag, PathType::CatmullRom, 20);
    std::vector<float> steps;
    // Equal steps of the parameter should cover equal distances. A spline read by its raw
    // parameter would run faster through its longer segments, and the ratio below would show it.
    for (int i = 0; i < 100; ++i) steps.push_back(glm::distance(curve.PointAt(i / 100.0f), curve.PointAt((i + 1) / 100.0f)));
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*longest / *shortest, 1.05f);
}

TEST(PathCurve, LinearRunsStraightAndCatmullRomRoundsTheCorner) {
    const std::vector<vec3> corner{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    const PathCurve straight(corner, PathType::Linear, 10);
    // The legs are 10 long each, 20 in all, so 0.25 is 5 along the first leg and 0.75 is 5 along
    // the second.
    EXPECT_LT(glm::distance(straight.PointAt(0.25f), vec3(5, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(straight.PointAt(0.75f), vec3(10, 0, 5)), 1e-5f);
    EXPECT_FLOAT_EQ(straight.Length(), 20.0f);
    const PathCurve curve(corner, PathType::CatmullRom, 10);
    EXPECT_GT(std::abs(curve.PointAt(0.25f).z), 0.1f);  // swings off the straight line before the corner
    EXPECT_GT(curve.Length(), 20.0f);
}

TEST(PathCurve, SinglePointStaysPut) {
    // One point makes no segment, so the length is 0 and every position on the curve is that
    // point.
    const PathCurve curve({{1, 2, 3}}, PathType::CatmullRom, 10);
    EXPECT_EQ(curve.PointAt(0.5f), vec3(1, 2, 3));
    EXPECT_EQ(curve.Length(), 0.0f);
}

class PathTween : public tween_test::TweenTest {};

TEST_F(PathTween, RelativeWaypointsAreOffsetsFromTheStart) {
    engine::Transform& car = Object("car", {100, 0, 0});
    // Each offset counts from the start and not from the waypoint before it: the car ends at z =
    // 10, where chained offsets would give 15.
    Tween::Path(car, {{0, 0, 5}, {0, 0, 10}}, 1.0f, {PathType::Linear}).SetRelative();
    engine.RunFor(1.0);
    EXPECT_EQ(car.GetPosition(), vec3(100, 0, 10));
}

TEST_F(PathTween, OrientsAlongThePathAndStaysUprightTopDown) {
    engine::Transform& climber = Object("climber");
    engine::Transform& car = Object("car");
    const std::vector<vec3> ramp{{10, 10, 0}};
    Tween::Path(climber, ramp, 1.0f, {PathType::Linear, engine::PathMode::Full3D, 10, true});
    Tween::Path(car, ramp, 1.0f, {PathType::Linear, engine::PathMode::TopDown, 10, true});
    // Stops halfway, while both tweens are still moving. The ramp climbs at 45 degrees: Full3D
    // points the climber up along it, while TopDown drops the height and leaves the car level,
    // facing +x. Both vectors in each dot product have length 1, so a result of 1 means the same
    // direction.
    engine.RunFor(0.5);
    EXPECT_NEAR(glm::dot(climber.GetForward(), glm::normalize(vec3(1, 1, 0))), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(car.GetForward(), vec3(1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(car.GetUp().y, 1.0f, 1e-4f);
}

}  // namespace
