/*
 * Checks the easing curves at chosen points, at both ends and through the project-wide default.
 * The table cases compare EaseValue with values worked out on paper, within a small tolerance, and
 * a loop over the registered names covers the two ends of each ease. The names are filled in by
 * RegisterEaseNames, which must run before anything prints an ease or walks that list. The default
 * ease is static state shared by the whole process.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "engine/reflect/Codec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace {

using engine::Ease;

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

std::string NameOf(Ease ease) {
    engine::RegisterEaseNames();  // printing may come before any test has run
    return engine::Codec<Ease>::Save(ease, {}).get<std::string>();
}

// Gives a failed case a readable form, such as the ease's name followed by (0.5) = 0.25, in place
// of raw bytes.
void PrintTo(const EasePoint& point, std::ostream* out) {
    *out << NameOf(point.ease) << "(" << point.t << ") = " << point.expected;
}

using EaseAtKeyPoints = testing::TestWithParam<EasePoint>;

// For example, InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125, and InExpo at 0.5 is 2^(10 * 0.5 - 10)
// = 2^-5 = 0.03125. InExpo at 0 is a case of its own: the bare formula gives 2^-10, about 0.001,
// and not the 0 expected.
TEST_P(EaseAtKeyPoints, MatchesTheHandWorkedValue) {
    EXPECT_NEAR(engine::EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f);
}

// Worked by hand from each curve's formula.
INSTANTIATE_TEST_SUITE_P(Eases, EaseAtKeyPoints,
                         testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f},
                                         EasePoint{Ease::InQuad, 0.5f, 0.25f},
                                         EasePoint{Ease::OutQuad, 0.5f, 0.75f},
                                         EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                                         EasePoint{Ease::InCubic, 0.5f, 0.125f},
                                         EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                                         EasePoint{Ease::InOutQuart, 0.25f, 0.03125f},
                                         EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                                         EasePoint{Ease::InOutSine, 0.5f, 0.5f},
                                         EasePoint{Ease::OutSine, 1.0f / 3.0f, 0.5f},
                                         EasePoint{Ease::InExpo, 0.0f, 0.0f},
                                         EasePoint{Ease::InExpo, 0.5f, 0.03125f},
                                         EasePoint{Ease::InExpo, 1.0f, 1.0f},
                                         EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
                                         EasePoint{Ease::OutCirc, 0.5f, 0.8660254f},
                                         EasePoint{Ease::InBack, 0.5f, -0.0876975f},
                                         EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                                         EasePoint{Ease::OutBack, 0.8f, 1.0464506f},
                                         EasePoint{Ease::OutElastic, 0.5f, 1.015625f},
                                         EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                                         EasePoint{Ease::InBounce, 0.5f, 0.234375f}));

TEST(Ease, EveryEaseStartsAtZeroAndLandsOnOne) {
    // The loop below walks the registered names, so without this call it could find none and pass
    // without checking anything.
    engine::RegisterEaseNames();
    for (const auto& [name, ease] : engine::EnumNames<Ease>::values) {
        // Exact on purpose: a tween has to end on its target value and not a rounding error away
        // from it.
        EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f) << name;
    }
}

TEST(Ease, DefaultFollowsTheProjectWideSetting) {
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::Default, 0.5f), 0.75f);  // out-quad
    // Default is looked up when the value is asked for, so the change shows at once: out-quad
    // gives 1 - (1 - 0.5)^2 = 0.75, linear gives 0.5.
    engine::Tween::defaultEase = Ease::Linear;
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::Default, 0.5f), 0.5f);
    // Put back for later tests in the same process. The checks above are EXPECT and not ASSERT, so
    // a failure still reaches this line.
    engine::Tween::defaultEase = Ease::OutQuad;
}

}  // namespace
