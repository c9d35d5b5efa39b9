/*
 * Checks how AimAssist::Adjust changes one step of the finger when heads lie near the crosshair. A
 * table pairs a step and some heads with the step expected back: slowed, bent or untouched. A
 * sweep of directions then checks that the help does not lengthen a step.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/player/AimAssist.h"

namespace {

using glm::vec2;

constexpr vec2 kCross{500, 500};
constexpr float kRadius = 100.0f;

struct AssistCase {
    const char* name;
    vec2 step;
    std::vector<vec2> heads;
    vec2 expected;
    friend void PrintTo(const AssistCase& c, std::ostream* out) { *out << c.name; }
};

class Assisted : public ::testing::TestWithParam<AssistCase> {};

TEST_P(Assisted, StepOfTheFinger) {
    const AssistCase& c = GetParam();
    const vec2 step = AimAssist::Adjust(c.step, kCross, c.heads, kRadius);
    EXPECT_NEAR(step.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(step.y, c.expected.y, 1e-3f);
}

// Half way into the radius the step loses a fifth (0.4 × 0.5) and bends by at most 0.3 × 0.5 of
// its length towards the head, never past the line through it.
const vec2 kBentHalfWay = glm::normalize(vec2(10, 1.5f)) * 8.0f;
// Half a pixel off the line: bent by that half pixel only.
const vec2 kBentOntoTheLine = glm::normalize(vec2(10, 0.5f)) * 8.0f;

// With a radius of 100, a head 50 from kCross gives 10 × (1 − 0.4 × 0.5) = 8, and one on the
// crosshair 10 × (1 − 0.4) = 6. In NearestHeadAheadWins the head at 580 alone would give 9.2, so 8
// shows that the one at 550 was taken.
INSTANTIATE_TEST_SUITE_P(
    Table, Assisted,
    ::testing::Values(AssistCase{"NoHeads", {10, 0}, {}, {10, 0}},
                      AssistCase{"NoHeadNear", {10, 0}, {{620, 500}, {500, 380}}, {10, 0}},
                      AssistCase{"HeadStraightAhead", {10, 0}, {{550, 500}}, {8, 0}},
                      AssistCase{"HeadAheadToTheSide", {10, 0}, {{540, 530}}, kBentHalfWay},
                      AssistCase{"HeadAheadJustOffTheLine", {10, 0}, {{550, 500.5f}}, kBentOntoTheLine},
                      AssistCase{"HeadOnTheCrosshair", {10, 0}, {{500, 500}}, {6, 0}},
                      AssistCase{"HeadBehindTheMotion", {10, 0}, {{450, 510}}, {10, 0}},
                      AssistCase{"NearestHeadAheadWins", {10, 0}, {{440, 500}, {580, 500}, {550, 500}}, {8, 0}},
                      AssistCase{"FingerStill", {0, 0}, {{505, 500}}, {0, 0}}),
    [](const auto& test) { return test.param.name; });

TEST(AimAssist, NeverLengthensTheFingersStep) {
    // Steps of 0.1 up to 6.3 go once round the circle, so the head is met ahead, aside and behind.
    for (float angle = 0.0f; angle < 6.3f; angle += 0.1f) {
        const vec2 step = vec2(std::cos(angle), std::sin(angle)) * 12.0f;
        const vec2 assisted = AimAssist::Adjust(step, kCross, std::vector<vec2>{{530, 520}}, kRadius);
        EXPECT_LE(glm::length(assisted), 12.0f + 1e-4f) << angle;
    }
}

}  // namespace
