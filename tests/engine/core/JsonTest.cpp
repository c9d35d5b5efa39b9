/*
 * Holds JSON reading to its promise that trouble comes back as a returned fault. A table of texts
 * goes through ParseJson and is compared with the exact message, place included; the later tests
 * feed single Json values to the number converters and check both the fault and what became of the
 * target.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/reflect/Codec.h"

namespace {

using engine::Fault;
using engine::Json;

// Builds depth empty arrays inside one another, so the bracket at column depth is the deepest.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct ParseCase {
    const char* label;
    std::string text;
    std::string fault;  // empty: parses
};

class ParseJsonTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseJsonTest, FaultsNeverEscapeAsExceptions) {
    Json out;
    const Fault fault = engine::ParseJson(GetParam().text, out);
    // A text that parses when a fault was due compares as "parsed", which makes the failure
    // readable without dereferencing an empty fault.
    if (GetParam().fault.empty()) EXPECT_FALSE(fault) << *fault;
    else EXPECT_EQ(fault.value_or("parsed"), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseJsonTest,
    testing::Values(ParseCase{"Plain", R"({"a": [1, 2.5, "x"]})", ""},
                    ParseCase{"Syntax", R"({"a": )",
                              "parse error at line 1, column 7: syntax error while parsing value - unexpected end of "
                              "input; expected '[', '{', or a literal"},
                    ParseCase{"BeyondADouble", R"({"a": 1e999})", "parse error at line 1, column 7: number overflow parsing '1e999'"},
                    ParseCase{"BeyondADoubleFurtherDown", "{\n  \"a\": [1,\n    -2e400]}",
                              "parse error at line 3, column 5: number overflow parsing '-2e400'"},
                    ParseCase{"AsDeepAsAllowed", Nested(engine::kMaxJsonDepth), ""},
                    ParseCase{"OneLevelTooDeep", Nested(engine::kMaxJsonDepth + 1),
                              "parse error at line 1, column 257: nested more than 256 levels deep"},
                    ParseCase{"FarTooDeep", Nested(1'000'000), "parse error at line 1, column 257: nested more than 256 levels deep"},
                    // Brackets inside strings open nothing.
                    ParseCase{"TooDeepFurtherDown", "{\"a\": \"[[[\\\"[[\",\n \"b\": " + Nested(engine::kMaxJsonDepth) + "}",
                              "parse error at line 2, column 262: nested more than 256 levels deep"},
                    // The first fault is told, whichever kind it is.
                    ParseCase{"BrokenBeforeTooDeep", "[1 2, " + Nested(engine::kMaxJsonDepth + 1) + "]",
                              "parse error at line 1, column 4: syntax error while parsing array - unexpected number "
                              "literal; expected ']'"}),
    [](const auto& param) { return std::string(param.param.label); });

// Numbers read from data land in C++ numbers whole or not at all.
TEST(NumberFromJsonTest, IntegersOutsideTheirTypeAreRefused) {
    int narrow = 7;
    EXPECT_EQ(engine::IntegerFrom(Json(99999999999LL), narrow).value_or(""),
              "99999999999 is out of range: expected -2147483648 to 2147483647");
    EXPECT_EQ(engine::IntegerFrom(Json(-2147483649LL), narrow).value_or("").substr(0, 30), "-2147483649 is out of range: e");
    // 1e12 is a whole number but is stored as floating point, and the stored kind decides.
    EXPECT_EQ(engine::IntegerFrom(Json(1e12), narrow).value_or(""), "expected an integer");
    // A refused value leaves the target as it was.
    EXPECT_EQ(narrow, 7);
    EXPECT_FALSE(engine::IntegerFrom(Json(-2147483648LL), narrow));
    EXPECT_EQ(narrow, -2147483648);

    unsigned char byte = 0;
    EXPECT_TRUE(engine::IntegerFrom(Json(-1), byte));
    EXPECT_TRUE(engine::IntegerFrom(Json(256), byte));
    long long wide = 0;
    // The largest unsigned 64-bit value does not fit a signed one; a plain cast would turn it into
    // -1.
    EXPECT_TRUE(engine::IntegerFrom(Json(18446744073709551615ULL), wide));
}

TEST(NumberFromJsonTest, FloatsThatWouldBeInfiniteAreRefused) {
    float single = 2;
    // 1e308 is finite as a double but far beyond a float's limit of about 3.4e38, while 3e38 below
    // still fits.
    EXPECT_EQ(engine::FiniteFrom(Json(1e308), single).value_or("").substr(0, 20), "1e+308 is out of ran");
    EXPECT_EQ(single, 2);
    EXPECT_FALSE(engine::FiniteFrom(Json(3e38), single));
    double twice = 0;
    EXPECT_FALSE(engine::FiniteFrom(Json(1e308), twice));

    float vector[3] = {};
    // The fault of an array starts with the index of the element refused, here the second.
    EXPECT_EQ(engine::LoadNumbers(Json::array({1, 1e300, 2}), vector, 3).value_or("").substr(0, 5), "[1]: ");
}

}  // namespace
