/*
 * Checks that markup is parsed into runs of text, each with the full style that applies to it, and
 * that stripping leaves only what a reader sees. Each case pairs a markup string with its expected
 * runs, compared in order by text and style. The rule behind the odd cases is that whatever is not
 * a valid tag stays in the text as written, so nothing the writer typed silently vanishes.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;
using engine::TextStyle;

// The style outside all tags, and what a closing tag returns to when no other tag is open.
const TextStyle base{false, false, Color::White(), 36};

// Spells out a style by its difference from the base; the defaults must stay equal to the base's
// colour and size.
TextStyle With(bool bold, bool italic, Color color = Color::White(), float size = 36) { return {bold, italic, color, size}; }

struct RichTextCase {
    const char* label;
    const char* markup;
    std::vector<TextRun> runs;
};
void PrintTo(const RichTextCase& c, std::ostream* out) { *out << c.label << ": " << c.markup; }

class RichTextTest : public ::testing::TestWithParam<RichTextCase> {};

TEST_P(RichTextTest, ParsesIntoStyledRuns) {
    const auto runs = RichText::Parse(GetParam().markup, base);
    // The run counts must agree before the loop indexes both lists. This also catches neighbouring
    // text split into more runs than expected.
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, GetParam().runs[i].text) << "run " << i;
        EXPECT_EQ(runs[i].style, GetParam().runs[i].style) << "run " << i << ": " << runs[i].text;
    }
}

const Color red{1, 0, 0, 1};
// The hex alpha 80 is 128 of 255, slightly more than 0.5, and styles are compared for equality.
const Color halfGreen{0, 1, 0, 128 / 255.0f};

// Closing a tag ends the innermost one of its own kind, even out of order: in "<b><i>x</b>y</i>z"
// the y stays italic. A rejected opening tag also leaves its closing tag without a partner, so
// both remain text and the whole string is one run. Empty markup gives no runs, not one empty run.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        RichTextCase{"Plain", "DOUBLE KILL", {{"DOUBLE KILL", base}}},
        RichTextCase{"Bold", "a<b>b</b>c", {{"a", base}, {"b", With(true, false)}, {"c", base}}},
        RichTextCase{"Nested", "<b>x<i>y</i></b>", {{"x", With(true, false)}, {"y", With(true, true)}}},
        RichTextCase{"ColourRgb", "<color=#FF0000>hot</color>", {{"hot", With(false, false, red)}}},
        RichTextCase{"ColourRgbaQuoted", "<color=\"#00ff0080\">x</color>", {{"x", With(false, false, halfGreen)}}},
        RichTextCase{"ColourByName", "<color=red>x</color>", {{"x", With(false, false, red)}}},
        RichTextCase{"Size", "<size=72>BIG</size> small", {{"BIG", With(false, false, Color::White(), 72)}, {" small", base}}},
        RichTextCase{"InnerColourWins", "<color=#ff0000><color=#00ff0080>g</color>r</color>",
                     {{"g", With(false, false, halfGreen)}, {"r", With(false, false, red)}}},
        RichTextCase{"ClosingEndsItsOwnKind", "<b><i>x</b>y</i>z", {{"x", With(true, true)}, {"y", With(false, true)}, {"z", base}}},
        RichTextCase{"UnclosedRunsToTheEnd", "<b>x\ny", {{"x\ny", With(true, false)}}},
        RichTextCase{"UnknownTagIsText", "<u>x</u>", {{"<u>x</u>", base}}},
        RichTextCase{"BadColourIsText", "<color=#12>x</color>", {{"<color=#12>x</color>", base}}},
        RichTextCase{"BadSizeIsText", "<size=-3>x", {{"<size=-3>x", base}}},
        RichTextCase{"StrayCloseIsText", "x</b>", {{"x</b>", base}}},
        RichTextCase{"LessThanIsText", "a < b <b>c</b>", {{"a < b ", base}, {"c", With(true, false)}}},
        RichTextCase{"Empty", "", {}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(RichTextStripTest, LeavesOnlyTheShownText) {
    EXPECT_EQ(RichText::Strip("<size=80><color=#ffcc00>GODLIKE</color></size> x<b>3</b>"), "GODLIKE x3");
    // A number in angle brackets is no tag, so stripping must leave it alone, just as parsing
    // does.
    EXPECT_EQ(RichText::Strip("1 <2> 3"), "1 <2> 3");
}

}  // namespace
