/*
 * Tests text tweens first through a component, with a getter and setter on the engine's clock,
 * then through TextReveal alone at fixed progress values. The revealed part of the end text
 * replaces the same number of characters of the start, or is followed by random characters when
 * scrambling. Progress is turned into a character count by rounding, which is why the expected
 * strings depend on exact fractions.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TextReveal.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::ScrambleMode;
using engine::TextOptions;
using engine::TextReveal;
using engine::Tween;

// Stands in for a label: any component with a string.
struct Caption : engine::Component {
    std::string text;
};

class TextTween : public tween_test::TweenTest {
protected:
    Caption& MakeCaption(std::string text) {
        Caption& caption = Create("caption").AddComponent<Caption>();
        caption.text = std::move(text);
        return caption;
    }
    // The lambdas hold the caption by reference, so it has to outlive the tween. Linear easing
    // keeps progress equal to elapsed time over duration, which the character counts in the tests
    // rely on.
    Tween Type(Caption& caption, std::string end, float duration, TextOptions options = {}) {
        return Tween::Text(
                   caption, [&caption] { return caption.text; },
                   [&caption](const std::string& value) { caption.text = value; }, std::move(end), duration, options)
            .SetEase(engine::Ease::Linear);
    }
};

TEST_F(TextTween, LoadingShowsItsDotsOneByOneAndStartsOverWithARestartLoop) {
    Caption& caption = MakeCaption("Loading");
    Type(caption, "Loading...", 1.0f).SetLoops(-1, engine::LoopType::Restart);
    // Only changes are recorded, beginning with the text before the first step. Seven of the ten
    // end characters match the start, so nothing visible happens until the eighth is revealed,
    // about three quarters through a run. After 118 frames the second run is at 58/60, which
    // rounds to all ten characters, and the third has not yet put "Loading" back.
    std::vector<std::string> shown{caption.text};
    for (int frame = 0; frame < 118; ++frame) {  // to just short of the third run
        engine.Step();
        if (caption.text != shown.back()) shown.push_back(caption.text);
    }
    const std::vector<std::string> expected{"Loading", "Loading.", "Loading..", "Loading...", "Loading",
                                            "Loading.", "Loading..", "Loading..."};
    EXPECT_EQ(shown, expected);
}

TEST_F(TextTween, CustomScrambleKeepsTheLengthOfTheEndText) {
    Caption& caption = MakeCaption("");
    Type(caption, "GAME OVER", 1.0f, {true, ScrambleMode::Custom, "#@"});
    // 0.4 × 9 is 3.6, which rounds to 4. The other five places, including the one for the space,
    // must hold scramble characters.
    engine.RunFor(0.4);  // 4 of 9 revealed
    const std::string& text = caption.text;
    ASSERT_EQ(text.size(), 9u);
    EXPECT_EQ(text.substr(0, 4), "GAME");
    EXPECT_EQ(text.substr(4).find_first_not_of("#@"), std::string::npos) << text;
    engine.RunFor(0.6);
    EXPECT_EQ(caption.text, "GAME OVER");
}

struct RevealCase {
    // Also becomes the test's name through the lambda in the instantiation, so it must be unique
    // and use only letters, digits and underscores.
    std::string name;
    std::string start;
    std::string end;
    float progress;
    std::string expected;
};

void PrintTo(const RevealCase& c, std::ostream* out) { *out << c.name; }

class TextRevealAt : public testing::TestWithParam<RevealCase> {};

TEST_P(TextRevealAt, ShowsTheRevealedEndThenTheRestOfTheStart) {
    const RevealCase& c = GetParam();
    EXPECT_EQ(TextReveal(c.start, c.end, {}).At(c.progress), c.expected);
}

// Progress times the visible length, rounded, gives the count. 0.42 × 6 is 2.52, so three
// characters of the end are followed by the start from its fourth. In the bold case the tags leave
// 8 visible characters, and 0.25 reveals 2, with the closing tag added so that markup stays
// balanced. In the size case 2 of 5 characters replace "12", while the tags still enclose "345".
// The accented text is 3 characters in 5 bytes, so 0.34 reveals one character of two bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextRevealAt,
    testing::Values(
        RevealCase{"rounds_to_nearest_character", "abcdef", "UVWXYZ", 0.42f, "UVWdef"},
        RevealCase{"shorter_start_runs_out", "ab", "UVWXYZ", 0.5f, "UVW"},
        RevealCase{"tags_are_not_counted", "", "<b>Hi</b> there", 0.25f, "<b>Hi</b>"},
        RevealCase{"tags_are_never_cut", "", "<color=#FF0000>Red</color>", 0.34f, "<color=#FF0000>R</color>"},
        RevealCase{"start_tags_stay_around_the_rest", "<size=40>12345</size>", "abcde", 0.4f, "ab<size=40>345</size>"},
        RevealCase{"plain_angle_brackets_are_characters", "", "a < b", 0.6f, "a <"},
        RevealCase{"utf8_characters_count_once", "", "\xC3\xA9t\xC3\xA9", 0.34f, "\xC3\xA9"},
        RevealCase{"whole_at_the_end", "Loading", "Loading...", 1.0f, "Loading..."}),
    [](const testing::TestParamInfo<RevealCase>& param) { return param.param.name; });

TEST(TextReveal, WithoutRichTextTagsAreCharacters) {
    // With tags counted as text the string has 11 characters, and 0.2 × 11 rounds to 2.
    EXPECT_EQ(TextReveal("", "<b>bold</b>", {false, ScrambleMode::None, ""}).At(0.2f), "<b");
}

struct ScrambleCase {
    ScrambleMode mode;
    std::string allowed;
};

void PrintTo(const ScrambleCase& c, std::ostream* out) { *out << "allowed " << c.allowed; }

class Scramble : public testing::TestWithParam<ScrambleCase> {};

TEST_P(Scramble, UnrevealedPlacesDrawFromTheModesCharacters) {
    // The start is lowercase and the end is digits, so in uppercase mode a leftover from either
    // would be caught. At progress 0 nothing is revealed and all ten places are scrambled.
    const TextReveal reveal("start", "0123456789", {true, GetParam().mode, ""});
    // The characters are random, so a single draw could pass by luck.
    for (int draw = 0; draw < 20; ++draw) {
        const std::string text = reveal.At(0.0f);
        ASSERT_EQ(text.size(), 10u);
        EXPECT_EQ(text.find_first_not_of(GetParam().allowed), std::string::npos) << text;
    }
}

const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";
const std::string kDigits = "0123456789";

INSTANTIATE_TEST_SUITE_P(Modes, Scramble,
                         testing::Values(ScrambleCase{ScrambleMode::Uppercase, kLetters},
                                         ScrambleCase{ScrambleMode::Lowercase, kLower},
                                         ScrambleCase{ScrambleMode::Numerals, kDigits},
                                         ScrambleCase{ScrambleMode::All, kLetters + kLower + kDigits},
                                         ScrambleCase{ScrambleMode::Custom, kLetters + kLower + kDigits}));

}  // namespace
