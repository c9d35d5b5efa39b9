/*
 * Tests the clip parser and the curves it fills. A table of faulty clips fixes the exact error
 * text for each fault, sampling tests check linear, smooth and looping curves against values
 * worked out by hand, and a last test reads a clip that uses tracks, root motion and events
 * together. Curves built by hand follow one order: set the interpolation, add the keys, call
 * Finish, then sample.
 */
#include <gtest/gtest.h>

#include "engine/anim/ClipParser.h"
#include "engine/core/Rotation.h"

namespace {

using engine::Json;

struct BadClip {
    const char* name;
    const char* json;
    const char* expectedError;
    // GoogleTest finds this by argument lookup and prints the case's name for a failing parameter
    // instead of its raw bytes.
    friend void PrintTo(const BadClip& c, std::ostream* out) { *out << c.name; }
};

class ClipFaults : public ::testing::TestWithParam<BadClip> {};

TEST_P(ClipFaults, NameThePlaceAndTheFault) {
    engine::LoadSite site = engine::LoadSite::InMemory();
    EXPECT_EQ(engine::ParseClip(Json::parse(GetParam().json), site), nullptr);
    // The whole text is compared, so rewording an error in the parser means changing the table
    // too.
    EXPECT_EQ(site.Error(), GetParam().expectedError);
}

// Each error starts with the path of the faulty value, counting array entries from 0. The later of
// two clashing entries is blamed: with keys at 0.5 and 0.2 it is keys/1, and with two tracks for
// node A it is tracks/1. UnknownInterpolation also has an empty key list, but the interpolation is
// the fault that must be reported.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipFaults,
    ::testing::Values(
        BadClip{"NotAnObject", R"([1])", "/: expected an object"},
        BadClip{"NoLength", R"({"loop": true})", "/length: missing number"},
        BadClip{"ZeroLength", R"({"length": 0})", "/length: must be above zero"},
        BadClip{"MisspeltKey", R"({"length": 1, "lenght": 2})", "/lenght: unknown key 'lenght'; expected length, loop, tracks, rootMotion or events"},
        BadClip{"TrackWithoutCurves", R"({"length": 1, "tracks": [{"path": "Hips"}]})",
                "/tracks/0: a track needs a position, rotation or scale curve"},
        BadClip{"TwoTracksOneNode",
                R"({"length": 1, "tracks": [{"path": "A", "scale": {"keys": [{"time": 0, "value": [1, 1, 1]}]}},
                                           {"path": "A", "scale": {"keys": [{"time": 0, "value": [1, 1, 1]}]}}]})",
                "/tracks/1/path: another track has this path"},
        BadClip{"KeysOutOfOrder",
                R"({"length": 1, "tracks": [{"path": "A", "position": {"keys": [{"time": 0.5, "value": [0, 0, 0]},
                                                                               {"time": 0.2, "value": [0, 0, 0]}]}}]})",
                "/tracks/0/position/keys/1/time: keys must come in increasing time"},
        BadClip{"KeyAfterTheEnd",
                R"({"length": 1, "tracks": [{"path": "A", "position": {"keys": [{"time": 1.5, "value": [0, 0, 0]}]}}]})",
                "/tracks/0/position/keys/0/time: lies outside the clip's length"},
        BadClip{"ShortRotation",
                R"({"length": 1, "tracks": [{"path": "A", "rotation": {"keys": [{"time": 0, "value": [0, 90]}]}}]})",
                "/tracks/0/rotation/keys/0/value: expected an array of 3 numbers"},
        BadClip{"UnknownInterpolation",
                R"({"length": 1, "rootMotion": {"position": {"interpolation": "cubic", "keys": []}}})",
                "/rootMotion/position/interpolation: expected \"linear\" or \"smooth\""},
        BadClip{"EmptyKeys", R"({"length": 1, "rootMotion": {"rotation": {"keys": []}}})",
                "/rootMotion/rotation/keys: expected a non-empty array of keys"},
        BadClip{"EventWithoutMethod", R"({"length": 1, "events": [{"time": 0.5}]})", "/events/0/method: missing name"},
        BadClip{"LateEvent", R"({"length": 1, "events": [{"time": 2, "method": "Step"}]})",
                "/events/0/time: lies outside the clip's length"}));

// Builds a finished curve that changes only in x, so that a test can compare a single number.
engine::VectorCurve Line(engine::Interpolation interpolation, std::vector<std::pair<float, float>> keys) {
    engine::VectorCurve curve;
    curve.interpolation = interpolation;
    for (auto [time, x] : keys) curve.AddKey(time, {x, 0, 0});
    curve.Finish();
    return curve;
}

struct SampleCase {
    engine::Interpolation interpolation;
    float time;
    float expected;
    friend void PrintTo(const SampleCase& c, std::ostream* out) {
        *out << (c.interpolation == engine::Interpolation::Linear ? "linear" : "smooth") << " at " << c.time;
    }
};

class CurveSamples : public ::testing::TestWithParam<SampleCase> {};

// Keys 0 at 0 s, 10 at 1 s, 30 at 2 s.
TEST_P(CurveSamples, InterpolateBetweenAndHoldOutsideTheKeys) {
    const SampleCase c = GetParam();
    EXPECT_NEAR(Line(c.interpolation, {{0, 0}, {1, 10}, {2, 30}}).Sample(c.time).x, c.expected, 1e-4f);
}

// The linear cases are plain proportions: 10 * 0.25 = 2.5, and halfway from 10 to 30 is 20. The
// smooth ones are cubic Hermite, with slope 0 at both ends and (30 - 0) / 2 = 15 at the middle
// key. At 0.25 s that gives 10 * 0.15625 - 15 * 0.046875 = 0.859375, and at 1.5 s it gives 20 + 15
// * 0.125 = 21.875.
INSTANTIATE_TEST_SUITE_P(Table, CurveSamples,
                         ::testing::Values(SampleCase{engine::Interpolation::Linear, -1.0f, 0.0f},
                                           SampleCase{engine::Interpolation::Linear, 0.25f, 2.5f},
                                           SampleCase{engine::Interpolation::Linear, 1.5f, 20.0f},
                                           SampleCase{engine::Interpolation::Linear, 3.0f, 30.0f},
                                           SampleCase{engine::Interpolation::Smooth, 1.0f, 10.0f},  // through the key
                                           // Eases out of the first key: well behind linear at the start.
                                           SampleCase{engine::Interpolation::Smooth, 0.25f, 0.859375f},
                                           // Keeps its 15/s pace through the middle key, into a flat end.
                                           SampleCase{engine::Interpolation::Smooth, 1.5f, 21.875f}));

// Keys 0, 10, 20 and back to 0 at 0, 1, 2 and 3 s.
TEST(VectorCurve, ASmoothLoopKeepsItsPaceThroughTheWrap) {
    // The first and last keys have the same value, so with a loop length of 3 they are one point
    // on the cycle. Its neighbours are then 20, one second before, and 10, one second after, which
    // gives the slope (10 - 20) / 2 = -5.
    auto loop = [](float loopLength) {
        engine::VectorCurve curve;
        curve.interpolation = engine::Interpolation::Smooth;
        for (auto [time, x] : {std::pair{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 20.0f}, {3.0f, 0.0f}}) curve.AddKey(time, {x, 0, 0});
        curve.Finish(loopLength);
        return curve;
    };
    // Closing a 3 s loop: still falling from 20 towards 10 across the wrap, at 5 units a second.
    EXPECT_NEAR(loop(3.0f).Sample(0.01f).x, -0.05f, 0.01f);
    // The same slope seen from the other side: 0.01 s before the wrap the curve is still 0.05
    // above zero.
    EXPECT_NEAR(loop(3.0f).Sample(2.99f).x, 0.05f, 0.01f);
    // Not a loop of that length: the ends ease in and out.
    EXPECT_GT(loop(0.0f).Sample(0.01f).x, 0.0f);
    // The last key, at 3 s, does not reach the end of a 4 s loop, so the curve comes down from 20
    // to a flat end and is still above zero here.
    EXPECT_GT(loop(4.0f).Sample(2.99f).x, 0.0f);
}

TEST(RotationCurve, TurnsTheShortWayRound) {
    for (auto interpolation : {engine::Interpolation::Linear, engine::Interpolation::Smooth}) {
        engine::RotationCurve curve;
        curve.interpolation = interpolation;
        // From 350 to 10 degrees is 20 degrees through zero, or 340 the other way. Halfway along
        // the short way is no rotation at all; the long way would be at 180.
        curve.AddKey(0.0f, engine::Euler({0, 350, 0}));
        curve.AddKey(1.0f, engine::Euler({0, 10, 0}));
        curve.Finish();
        // glm::quat takes w first, so this is the identity.
        EXPECT_LT(engine::Angle(curve.Sample(0.5f), glm::quat(1, 0, 0, 0)), 0.01f);
    }
}

TEST(ClipParser, ReadsAWholeClip) {
    engine::LoadSite site = engine::LoadSite::InMemory();
    // The events are deliberately out of time order in the text, B at 0.6 before A at 0.2.
    auto clip = engine::ParseClip(Json::parse(R"({"length": 0.8, "loop": true,
      "tracks": [{"path": "Hips/Spine", "rotation": {"interpolation": "smooth",
                  "keys": [{"time": 0, "value": [10, 0, 0]}, {"time": 0.8, "value": [-10, 0, 0]}]}}],
      "rootMotion": {"position": {"keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.8, "value": [0, 0, 2]}]}},
      "events": [{"time": 0.6, "method": "B"}, {"time": 0.2, "method": "A"}]})"), site);
    // ASSERT, because the lines below use the pointer.
    ASSERT_TRUE(clip) << site.Error();
    EXPECT_FLOAT_EQ(clip->length, 0.8f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 1u);
    EXPECT_EQ(clip->tracks[0].path, "Hips/Spine");
    // The track gives only a rotation, and a curve that is left out stays empty.
    EXPECT_TRUE(clip->tracks[0].position.Empty());
    EXPECT_NEAR(engine::EulerAngles(clip->tracks[0].rotation.Sample(0.0f)).x, 10.0f, 1e-3f);
    // Halfway through the 0.8 s, root motion from 0 to 2 has covered 1.
    EXPECT_NEAR(clip->rootMotion.position.Sample(0.4f).z, 1.0f, 1e-5f);
    ASSERT_EQ(clip->events.size(), 2u);
    // Events are sorted by the parser, unlike keys, for which a wrong order is a fault.
    EXPECT_EQ(clip->events[0].method, "A");  // in time order
}

}  // namespace
