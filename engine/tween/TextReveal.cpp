/*
 * Splits both texts once into pieces, each a tag or a single character, and builds the string for
 * any progress from them. At writes the shown part of the end text first, then fills up with the
 * tail of the start text or with random characters. Without a scramble set the result depends on
 * progress alone; with one, repeated calls draw fresh characters for the part still to come.
 */
#include "engine/tween/TextReveal.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr std::string_view kUppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLowercase = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kNumerals = "0123456789";

// Bytes of the UTF-8 character starting at `text[at]`; a stray byte counts as a character of its own.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The high bits of the lead byte give the length: 0xC3 starts two bytes, 0xE2 three and 0xF0
    // four. A continuation byte such as 0x80 matches none of these and counts as one.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text is shortened to the bytes left, so callers never
    // step past the end.
    return std::min(length, text.size() - at);
}

bool IsTagStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '/' || c == '#'; }

// Bytes of the tag starting at `text[at]` ("<b>", "</color>", "<size=40>"), or 0 for a plain '<'.
std::size_t TagLength(std::string_view text, std::size_t at) {
    if (text[at] != '<' || at + 1 >= text.size() || !IsTagStart(text[at + 1])) return 0;
    // Stopping at another '<' as well keeps an unclosed tag from swallowing a later one: in "<a
    // <b>" the first '<' is plain text and "<b>" is the tag.
    const std::size_t close = text.find_first_of("<>", at + 1);
    if (close == std::string_view::npos || text[close] != '>') return 0;
    return close - at + 1;
}

std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        characters.emplace_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

std::vector<std::string> ScrambleSet(const TextOptions& options) {
    const std::string all = std::string(kUppercase) + std::string(kLowercase) + std::string(kNumerals);
    switch (options.scramble) {
        case ScrambleMode::None: return {};
        case ScrambleMode::All: return Characters(all);
        case ScrambleMode::Uppercase: return Characters(kUppercase);
        case ScrambleMode::Lowercase: return Characters(kLowercase);
        case ScrambleMode::Numerals: return Characters(kNumerals);
        case ScrambleMode::Custom: return options.scrambleChars.empty() ? Characters(all) : Characters(options.scrambleChars);
    }
    return {};
}

}  // namespace

// VisibleCount reads `end`, so `end` must stay declared ahead of `endLength` in the class.
TextReveal::TextReveal(std::string_view startText, std::string_view endText, TextOptions options)
    : start(Split(startText, options.richText)),
      end(Split(endText, options.richText)),
      endLength(VisibleCount(end)),
      scrambleSet(ScrambleSet(options)) {}

std::vector<TextReveal::Piece> TextReveal::Split(std::string_view text, bool richText) {
    std::vector<Piece> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t tag = richText ? TagLength(text, at) : 0;
        const std::size_t length = tag ? tag : CharacterLength(text, at);
        pieces.push_back({std::string(text.substr(at, length)), tag != 0});
        at += length;
    }
    return pieces;
}

int TextReveal::VisibleCount(const std::vector<Piece>& pieces) {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](const Piece& piece) { return !piece.isTag; }));
}

std::string TextReveal::At(float progress) const {
    // With 5 visible characters, progress 0.5 gives lround(2.5) = 3: three end characters show,
    // and the start text is kept from index 3 on.
    const int shown = static_cast<int>(std::lround(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(endLength)));
    std::string out;
    AppendKept(out, end, [&](int index) { return index < shown; });
    if (scrambleSet.empty())
        AppendKept(out, start, [&](int index) { return index >= shown; });
    else
        AppendScramble(out, endLength - shown);
    return out;
}

template <class Keep>
void TextReveal::AppendKept(std::string& out, const std::vector<Piece>& pieces, Keep keep) {
    // Tags stay even where their characters are gone, so that no style is cut open or lost.
    int index = 0;
    // `index` counts visible characters only, so a tag between two letters shifts nothing.
    for (const Piece& piece : pieces) {
        if (piece.isTag || keep(index)) out += piece.text;
        if (!piece.isTag) ++index;
    }
}

// Needs a non-empty set. One entry per hidden character keeps the visible length at that of the
// end text; the start text and its tags play no part.
void TextReveal::AppendScramble(std::string& out, int count) const {
    const int size = static_cast<int>(scrambleSet.size());
    for (int i = 0; i < count; ++i) out += scrambleSet[static_cast<std::size_t>(Random::Range(0, size))];
}

}  // namespace engine
