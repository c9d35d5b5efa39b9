/*
 * Computes eased progress from closed formulas. EaseValue is the way in: it answers the two ends
 * itself and hands anything between them to Curve, which picks the formula for the ease. The
 * helpers therefore rely on t lying strictly between 0 and 1. The in-out forms run an in shape
 * over the first half and its mirror image over the second, meeting at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/reflect/Codec.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();

float PowerIn(float t, float power) { return std::pow(t, power); }
float PowerOut(float t, float power) { return 1.0f - std::pow(1.0f - t, power); }
// The factors make both halves reach 0.5 in the middle. With power 2, t = 0.25 gives 2 * 0.0625 =
// 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float PowerInOut(float t, float power) {
    return t < 0.5f ? std::pow(2.0f, power - 1.0f) * std::pow(t, power) : 1.0f - std::pow(2.0f - 2.0f * t, power) / 2.0f;
}

float ExpoIn(float t) { return std::pow(2.0f, 10.0f * t - 10.0f); }
float ExpoOut(float t) { return 1.0f - std::pow(2.0f, -10.0f * t); }
float ExpoInOut(float t) {
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, 10.0f - 20.0f * t)) / 2.0f;
}

// A quarter of a unit circle: t = 0.6 gives 1 - sqrt(0.64) = 0.2. A t above 1 would put a negative
// number under the root and yield NaN.
float CircIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float CircOut(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float CircInOut(float t) {
    const float u = 2.0f * t;
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f : (std::sqrt(1.0f - (2.0f - u) * (2.0f - u)) + 1.0f) / 2.0f;
}

// Period 0.3 of the unit interval, amplitude 1.
float ElasticIn(float t) {
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * 2.0f * kPi / 3.0f);
}
// The phase shift of 0.75 makes the sine -1 at t = 0, so the curve starts at 0. It first crosses 1
// at t = 0.075, then swings around 1 as the power term decays.
float ElasticOut(float t) { return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * 2.0f * kPi / 3.0f) + 1.0f; }
// The period here is 4.5 / 20 = 0.225. At t = 0.5 the wave is -1, so both branches give 0.5 and
// join without a jump.
float ElasticInOut(float t) {
    const float wave = std::sin((20.0f * t - 11.125f) * 2.0f * kPi / 4.5f);
    return t < 0.5f ? -std::pow(2.0f, 20.0f * t - 10.0f) * wave / 2.0f : std::pow(2.0f, 10.0f - 20.0f * t) * wave / 2.0f + 1.0f;
}

// Stays below 0 until t = kBackOvershoot / (kBackOvershoot + 1), about 0.63, dipping to roughly
// -0.1.
float BackIn(float t) { return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t; }
float BackOut(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}
// Each half is drawn at half height, which would halve the overshoot too; the factor 1.525 raises
// it again to about 0.1, as deep as BackIn's.
float BackInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    const float u = 2.0f * t;
    return t < 0.5f ? u * u * ((s + 1.0f) * u - s) / 2.0f
                    : ((u - 2.0f) * (u - 2.0f) * ((s + 1.0f) * (u - 2.0f) + s) + 2.0f) / 2.0f;
}

// Four parabolas that meet at 1. As n equals d * d, the first hits 1 at t = 1 / 2.75, about 0.364;
// the next dips to 0.75 at t = 1.5 / 2.75, and the later dips, to 0.9375 and 0.984375, grow
// shallower. The bounds must be tested in rising order.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [&](float centre, float floor) { return n * (t - centre / d) * (t - centre / d) + floor; };
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}
float BounceIn(float t) { return 1.0f - BounceOut(1.0f - t); }
float BounceInOut(float t) {
    return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        // Default is resolved by one more call. If the project-wide choice is itself Default,
        // OutQuad is used, which keeps the recursion from running forever.
        case Ease::Default: return Curve(Tween::defaultEase == Ease::Default ? Ease::OutQuad : Tween::defaultEase, t);
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return (1.0f - std::cos(kPi * t)) / 2.0f;
        case Ease::InQuad: return PowerIn(t, 2);
        case Ease::OutQuad: return PowerOut(t, 2);
        case Ease::InOutQuad: return PowerInOut(t, 2);
        case Ease::InCubic: return PowerIn(t, 3);
        case Ease::OutCubic: return PowerOut(t, 3);
        case Ease::InOutCubic: return PowerInOut(t, 3);
        case Ease::InQuart: return PowerIn(t, 4);
        case Ease::OutQuart: return PowerOut(t, 4);
        case Ease::InOutQuart: return PowerInOut(t, 4);
        case Ease::InQuint: return PowerIn(t, 5);
        case Ease::OutQuint: return PowerOut(t, 5);
        case Ease::InOutQuint: return PowerInOut(t, 5);
        case Ease::InExpo: return ExpoIn(t);
        case Ease::OutExpo: return ExpoOut(t);
        case Ease::InOutExpo: return ExpoInOut(t);
        case Ease::InCirc: return CircIn(t);
        case Ease::OutCirc: return CircOut(t);
        case Ease::InOutCirc: return CircInOut(t);
        case Ease::InElastic: return ElasticIn(t);
        case Ease::OutElastic: return ElasticOut(t);
        case Ease::InOutElastic: return ElasticInOut(t);
        case Ease::InBack: return BackIn(t);
        case Ease::OutBack: return BackOut(t);
        case Ease::InOutBack: return BackInOut(t);
        case Ease::InBounce: return BounceIn(t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return BounceInOut(t);
    }
    // Reached only by a value outside the enum, such as one cast from an integer; it is treated as
    // linear.
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The exponential and elastic formulas miss their ends by about 2^-10; pin them.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

// A new ease needs a name here as well as a case in Curve.
void RegisterEaseNames() {
    RegisterEnum<Ease>({
        {"Default", Ease::Default},       {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},         {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
        {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},         {"InOutBack", Ease::InOutBack},
        {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},     {"InOutBounce", Ease::InOutBounce},
    });
}

}  // namespace engine
