#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "game/player/HitMarks.h"
#include "tests/game/support/CaseName.h"

namespace {

// Where on screen a hit points, seen by a camera behind the truck looking down the road at a
// tilt, or turned: up is ahead of the camera, whatever its pitch.
struct HitCase {
    const char* name;
    glm::vec3 from;       // towards where the hit came from
    float cameraYaw;      // degrees about +Y
    glm::vec2 onScreen;
};

class HitDirectionTest : public testing::TestWithParam<HitCase> {};

TEST_P(HitDirectionTest, PointsTheWayTheHitCameFrom) {
    const HitCase& hit = GetParam();
    const glm::quat view = glm::angleAxis(glm::radians(hit.cameraYaw), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));  // looking down at the road
    const glm::vec2 direction = HitMarks::ScreenDirection(hit.from, view * glm::vec3(1, 0, 0), view * glm::vec3(0, 0, 1));
    EXPECT_NEAR(direction.x, hit.onScreen.x, 1e-4f);
    EXPECT_NEAR(direction.y, hit.onScreen.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, HitDirectionTest,
    testing::Values(HitCase{"Ahead", {0, 0, 5}, 0, {0, 1}}, HitCase{"Behind", {0, 0, -5}, 0, {0, -1}},
                    HitCase{"Right", {3, 0, 0}, 0, {1, 0}}, HitCase{"Left", {-3, 0, 0}, 0, {-1, 0}},
                    HitCase{"AheadRight", {2, 0, 2}, 0, {0.70711f, 0.70711f}},
                    HitCase{"FromAboveAndRight", {3, 8, 0}, 0, {1, 0}},
                    HitCase{"StraightDown", {0, -4, 0}, 0, {0, 1}},
                    HitCase{"AheadOfACameraTurnedRight", {0, 0, 5}, 90, {-1, 0}}),
    testing_support::CaseName());

}  // namespace
