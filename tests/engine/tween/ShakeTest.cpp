/*
 * Checks shakes and punches at two levels: as tweens driving a Transform frame by frame, and as
 * ShakeCurve objects whose offsets are inspected without an engine. The tween tests look at what
 * the object shows, namely staying in bounds and ending back at its start. The curve tests look at
 * how consecutive offsets relate: direction, fading, rounding and repeatability. Curves draw on
 * the global random state, so a test that compares two of them must seed it before building each
 * one.
 */
#include <cmath>
#include <ostream>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Rotation.h"
#include "engine/tween/ShakeCurve.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::ShakeCurve;
using engine::Tween;
using glm::vec3;

struct Strength {
    vec3 perAxis;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Strength; without it a failing parameter is printed as raw bytes.
void PrintTo(const Strength& s, std::ostream* out) { *out << "(" << s.perAxis.x << ", " << s.perAxis.y << ", " << s.perAxis.z << ")"; }

// TweenTest already brings in the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time.
class ShakeWithinStrength : public tween_test::TweenTest, public testing::WithParamInterface<Strength> {};

TEST_P(ShakeWithinStrength, StaysWithinStrengthOnEachAxisAndEndsExactlyAtItsStart) {
    const vec3 start{3, 1, -2};
    const vec3 strength = GetParam().perAxis;
    engine::Transform& camera = Object("camera", start);
    Tween::ShakePosition(camera, 1.0f, strength);
    vec3 widest(0.0f);
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step();
        const vec3 offset = glm::abs(camera.GetPosition() - start);
        // An axis with strength 0 may move only by the rounding allowance.
        for (int axis = 0; axis < 3; ++axis) ASSERT_LE(offset[axis], strength[axis] + 1e-5f) << "frame " << frame;
        widest = glm::max(widest, offset);
    }
    EXPECT_EQ(camera.GetPosition(), start);
    // Collects the largest swing per axis, possibly from different frames. For strength (0.5, 0,
    // 2), of length about 2.06, it must exceed about 0.62.
    EXPECT_GT(glm::length(widest), 0.3f * glm::length(strength));  // it did shake
}

INSTANTIATE_TEST_SUITE_P(Strengths, ShakeWithinStrength,
                         testing::Values(Strength{vec3(1.0f)}, Strength{{0.5f, 0.0f, 2.0f}}, Strength{{0.0f, 0.0f, 0.3f}}));

TEST(ShakeCurve, SwingsBackAcrossTheStartFadingAsItGoes) {
    const ShakeCurve curve = ShakeCurve::Shake(vec3(1.0f), 2.0f, {10.0f, 0.0f, false, true});
    const auto& offsets = curve.Offsets();
    ASSERT_EQ(offsets.size(), 20u);  // vibrato × duration
    // The last offset is left out because it is zero: its dot product with the one before would be
    // 0, not negative.
    for (std::size_t i = 1; i + 1 < offsets.size(); ++i) {
        EXPECT_LT(glm::dot(offsets[i], offsets[i - 1]), 0.0f) << i;  // no randomness: straight back
        EXPECT_LT(glm::length(offsets[i]), glm::length(offsets[i - 1])) << i;
    }
    EXPECT_EQ(offsets.back(), vec3(0.0f));
}

TEST(ShakeCurve, DirectionStraysByAtMostTheRandomness) {
    const ShakeCurve curve = ShakeCurve::Shake(vec3(1.0f), 3.0f, {10.0f, 30.0f, false, false});
    const auto& offsets = curve.Offsets();
    for (std::size_t i = 1; i + 1 < offsets.size(); ++i) {
        // Negating the previous offset gives the straight way back, so this is the cosine of the
        // stray angle. 30 degrees allows no less than about 0.866. The zero at the end is skipped,
        // as it cannot be normalised.
        const float cosine = glm::dot(glm::normalize(-offsets[i - 1]), glm::normalize(offsets[i]));
        EXPECT_GE(cosine, std::cos(glm::radians(30.0f)) - 1e-5f) << i;
    }
}

TEST(ShakeCurve, SameSeedSameShake) {
    engine::Random::InitState(7);
    const ShakeCurve first = ShakeCurve::Shake(vec3(1.0f), 1.0f, {});
    engine::Random::InitState(7);
    const ShakeCurve second = ShakeCurve::Shake(vec3(1.0f), 1.0f, {});
    EXPECT_EQ(first.Offsets(), second.Offsets());
}

TEST(ShakeCurve, SnappingGivesWholeUnits) {
    const ShakeCurve curve = ShakeCurve::Shake(vec3(5.0f), 1.0f, {10.0f, 90.0f, true, true});
    for (int i = 0; i <= 50; ++i) {
        const vec3 offset = curve.OffsetAt(i / 50.0f);
        EXPECT_EQ(offset, glm::round(offset));
    }
}

TEST(ShakeCurve, PunchSwingsOutThenBackPastTheStartByItsElasticity) {
    const ShakeCurve curve = ShakeCurve::Punch({0, 2, 0}, 0.5f, {10.0f, 0.5f, false});
    const auto& offsets = curve.Offsets();
    ASSERT_EQ(offsets.size(), 5u);
    EXPECT_EQ(offsets[0], vec3(0, 2, 0));
    // A push of 2, elasticity 0.5 and a remaining 0.75 give -0.75 on the far side.
    EXPECT_FLOAT_EQ(offsets[1].y, -2.0f * 0.5f * 0.75f);
    EXPECT_GT(offsets[2].y, 0.0f);
    EXPECT_EQ(offsets.back(), vec3(0.0f));
}

class PunchTween : public tween_test::TweenTest {};

TEST_F(PunchTween, RotationPunchEndsBackAtTheStartRotation) {
    engine::Transform& caption = Object("caption");
    caption.SetLocalEulerAngles({0, 45, 0});
    const glm::quat start = caption.GetLocalRotation();
    Tween::PunchRotation(caption, {0, 0, 20}, 0.5f);
    engine.RunFor(0.25);
    EXPECT_GT(engine::Angle(caption.GetLocalRotation(), start), 1.0f);
    engine.RunFor(0.25);
    EXPECT_LT(engine::Angle(caption.GetLocalRotation(), start), 0.05f);
}

}  // namespace
