#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
    float size = 36.0f;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Label markup: <b>, <i>, <color=#RRGGBB> or <color=#RRGGBBAA> (or a plain colour name),
// <size=N>, each closed by its </…>. Tags nest; a closing tag ends the innermost open tag of its
// kind. Anything that is not a well-formed tag of these kinds is text, shown as written.
class RichText {
public:
    // Runs of text in one style, in order; newlines stay in the text.
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
    // The text without its tags.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
