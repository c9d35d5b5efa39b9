/*
 * Parses label markup into runs of equally styled text. Parse scans for '<' and '>' pairs, lets
 * ParseTag judge what lies between them, and keeps a list of open tags in the order they were
 * opened. The style of each stretch of text is worked out afresh from the base style and that
 * list, so closing a tag needs no undo. Whatever is rejected on the way ends up as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace engine {

namespace {
enum class TagKind { Bold, Italic, Color, Size };

// Only the field that belongs to the kind is meaningful: color for Color, size for Size.
struct OpenTag {
    TagKind kind;
    Color color;
    float size;
};

// For a closing tag only open.kind counts; it says which open tag to look for.
struct Tag {
    bool closing;
    OpenTag open;
};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Takes an exact lower-case name, or '#' with 6 or 8 hex digits of either case. Anything else
// gives nothing, which makes the whole tag plain text.
std::optional<Color> ParseColor(std::string_view value) {
    static const std::pair<std::string_view, Color> named[] = {
        {"white", {1, 1, 1, 1}},  {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const auto& [name, color] : named)
        if (value == name) return color;
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // i steps over digit pairs after the '#': "#FF8000" fills red 255, green 128 and blue 0, each
    // over 255, and leaves alpha at its default of 1.
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
        auto high = HexDigit(value[i + 1]);
        auto low = HexDigit(value[i + 2]);
        if (!high || !low) return std::nullopt;
        channels[i / 2] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Plain decimals only ("72", "40.5"). strtof, since not every C++ library reads floats with
// from_chars yet; the first-character check keeps out what only strtof would take (" 7", "+7", "0x10").
std::optional<float> ParseSize(std::string_view value) {
    const std::string text(value);
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.') ||
        text.find_first_of("xX") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const float size = std::strtof(text.c_str(), &end);
    // The whole text must be consumed, so "12px" fails. The negated comparison turns away zero and
    // NaN, and isfinite turns away values too large for a float.
    if (end != text.c_str() + text.size() || !(size > 0) || !std::isfinite(size)) return std::nullopt;
    return size;
}

// Strips one pair of matching quotes, single or double; a lone or mismatched quote stays and makes
// the value fail later.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The tag between '<' and '>', or nothing when it is not one of ours.
std::optional<Tag> ParseTag(std::string_view inside) {
    Tag tag{false, {TagKind::Bold, {}, 0}};
    if (!inside.empty() && inside[0] == '/') {
        tag.closing = true;
        inside.remove_prefix(1);
    }
    // Without a '=' the position is npos, and substr then takes the whole text as the name.
    const std::size_t equals = inside.find('=');
    const std::string_view name = inside.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? Unquoted(inside.substr(equals + 1)) : std::string_view();
    if (tag.closing && hasValue) return std::nullopt;

    if (name == "b" || name == "i") {
        if (hasValue) return std::nullopt;
        tag.open.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
    } else if (name == "color") {
        tag.open.kind = TagKind::Color;
        // A closing tag carries no value, so there is none to parse.
        if (!tag.closing) {
            auto color = ParseColor(value);
            if (!color) return std::nullopt;
            tag.open.color = *color;
        }
    } else if (name == "size") {
        tag.open.kind = TagKind::Size;
        if (!tag.closing) {
            auto size = ParseSize(value);
            if (!size) return std::nullopt;
            tag.open.size = *size;
        }
    } else {
        return std::nullopt;
    }
    return tag;
}

// Applied from the outermost tag inwards, so the innermost colour or size wins, while bold and
// italic add up.
TextStyle StyleOf(const TextStyle& base, const std::vector<OpenTag>& open) {
    TextStyle style = base;
    for (const OpenTag& tag : open) {
        switch (tag.kind) {
            case TagKind::Bold: style.bold = true; break;
            case TagKind::Italic: style.italic = true; break;
            case TagKind::Color: style.color = tag.color; break;
            case TagKind::Size: style.size = tag.size; break;
        }
    }
    return style;
}

// Applies a tag to the open ones; false when it is a closing tag with nothing to close.
bool Apply(const Tag& tag, std::vector<OpenTag>& open) {
    if (!tag.closing) {
        open.push_back(tag.open);
        return true;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (it->kind == tag.open.kind) {
            // base() of a reverse iterator points one past its element, so the next one's base is
            // the element itself. Tags opened later stay open: in "<b><i>x</b>y" the y is still
            // italic.
            open.erase(std::next(it).base());
            return true;
        }
    return false;
}

// Joins text to the last run when the style is the same, so a rejected '<' does not split a run.
void AppendText(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().style == style) runs.back().text += text;
    else runs.push_back({std::string(text), style});
}
}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = text.find('<', position);
        const std::size_t end = start == std::string_view::npos ? start : text.find('>', start);
        // With no '<' left, or no '>' after it, the rest cannot hold a tag. Tags still open simply
        // last to the end of the text.
        if (end == std::string_view::npos) {
            AppendText(runs, text.substr(position), StyleOf(base, open));
            break;
        }
        // The text before the tag is added first, while the open list still describes its style.
        AppendText(runs, text.substr(position, start - position), StyleOf(base, open));
        std::optional<Tag> tag = ParseTag(text.substr(start + 1, end - start - 1));
        if (tag && Apply(*tag, open)) {
            position = end + 1;
        } else {
            // Not a tag: the '<' is text, and scanning goes on right after it.
            AppendText(runs, "<", StyleOf(base, open));
            // Going on from here, not after the '>', finds tags behind a stray '<': in "a < b
            // <b>c</b>" the first try is " b <b", and the next one finds the real <b>.
            position = start + 1;
        }
    }
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    // The base style does not matter since only the text is kept. Using Parse makes both methods
    // agree on what counts as a tag.
    for (const TextRun& run : Parse(text, {})) plain += run.text;
    return plain;
}

}  // namespace engine
