/*
 * Loads one probe field from JSON, dumps it, loads the dump and dumps again, once for each case.
 * The first trip is checked against the expected saved form and the second against the first dump,
 * so what a dump writes must also be something the reader accepts. The field name comes from the
 * case, so one small scene serves them all.
 */
#include <gtest/gtest.h>

#include "engine/sim/StateDump.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace probe {
namespace {

using engine::Json;

struct FieldCase {
    std::string field;
    Json in;
    Json out;  // as a dump writes it back
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.field << " = " << c.in.dump(); }

// Numbers compare to float precision: angles come back through a quaternion.
bool SameJson(const Json& a, const Json& b) {
    // 0.1 kept as a float reads back as about 0.1000000015, so exact equality would fail; the
    // slack of 1e-4 absorbs this.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a[i], b[i])) return false;
        return true;
    }
    // What is left, such as strings, booleans and null, must match exactly.
    return a == b;
}

class FieldKindsTest : public AssetsTest, public testing::WithParamInterface<FieldCase> {
protected:
    // /A/B carries a probe with the field under test; /A and /C are there to be referred to.
    Json SceneWith(const Json& value) const {
        return {{"objects",
                 {{{"name", "A"},
                   {"children", {{{"name", "B"}, {"components", {{{"type", "Probe"}, {"fields", {{GetParam().field, value}}}}}}}}}},
                  {{"name", "C"}, {"components", {{{"type", "Probe"}}}}}}}};
    }

    Json SavedField(const engine::Scene& scene) const {
        // B has a single component in the document, so index 0 is its probe.
        return engine::StateDump::DescribeObject(At(scene, "/A/B"))["components"][0]["fields"][GetParam().field];
    }
};

TEST_P(FieldKindsTest, LoadsAndSavesBackTheSameValue) {
    engine::Scene first;
    ASSERT_EQ(Read(SceneWith(GetParam().in), first), "");
    const Json saved = SavedField(first);
    EXPECT_TRUE(SameJson(saved, GetParam().out)) << saved.dump();

    engine::Scene second;
    // For the tint '#FF000080' this pass reads about [1, 0, 0, 0.50196], so the array form is
    // tested as input too.
    ASSERT_EQ(Read(SceneWith(saved), second), "");
    EXPECT_TRUE(SameJson(SavedField(second), saved));
}

// Input and output differ where saving settles on one form: a three-number tint gains an alpha of
// 1, and a mask given as Enemy, Default comes back as Default, Enemy. The steps and group lists
// keep their order, and group keeps its duplicate.
INSTANTIATE_TEST_SUITE_P(EveryKind, FieldKindsTest,
                         testing::Values(FieldCase{"flag", true, true}, FieldCase{"count", -42, -42},
                                         FieldCase{"speed", 0.1, 0.1}, FieldCase{"label", "hi there", "hi there"},
                                         FieldCase{"mode", "Chase", "Chase"},
                                         FieldCase{"offset", {1.5, -2, 3}, {1.5, -2, 3}},
                                         FieldCase{"turn", {30, 90, 0}, {30, 90, 0}},
                                         FieldCase{"tint", "#FF000080", {1, 0, 0, 128 / 255.0}},
                                         FieldCase{"tint", {0, 0.5, 1}, {0, 0.5, 1, 1}},
                                         FieldCase{"steps", {3, 1, 2}, {3, 1, 2}},
                                         FieldCase{"mask", {"Enemy", "Default"}, {"Default", "Enemy"}},
                                         FieldCase{"target", "/A", "/A"}, FieldCase{"target", nullptr, nullptr},
                                         FieldCase{"partner", "/C", "/C"},
                                         FieldCase{"group", {"/C", "/A/B", "/C"}, {"/C", "/A/B", "/C"}},
                                         FieldCase{"spawn", "Walker", "Walker"}, FieldCase{"spawn", nullptr, nullptr}));

}  // namespace
}  // namespace probe
