#include "engine/core/Json.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// "line L, column C" of a character of the text, both counted from 1.
std::string Place(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return "line " + std::to_string(1 + std::count(before.begin(), before.end(), '\n')) + ", column " +
           std::to_string(offset - lineStart + 1);
}

// Reads a text without keeping it, to learn where the parser gave up (its exception for a number
// beyond a double says what, not where) or whether it nests too deep before any other fault.
class FaultPlace : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception&) override {
        start = position >= token.size() ? position - token.size() : 0;
        return false;
    }

    // Where the token the parser refused begins.
    static std::size_t Of(std::string_view text) {
        FaultPlace place;
        Json::sax_parse(text, &place);
        return std::min(place.start, text.size());
    }

    // Whether the text goes deeper than kMaxJsonDepth before it breaks in any other way.
    static bool NestsTooDeep(std::string_view text) {
        FaultPlace place;
        Json::sax_parse(text, &place);
        return place.depth > kMaxJsonDepth;
    }

private:
    bool Open() { return ++depth <= kMaxJsonDepth; }
    bool Close() {
        --depth;
        return true;
    }

    std::size_t start = 0;
    int depth = 0;
};

// The bracket that opens one level more than the limit; brackets inside strings open nothing.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == '"') {
            inString = true;
        } else if ((c == '[' || c == '{') && ++depth > kMaxJsonDepth) {
            return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

std::string Reason(const Json::exception& error) {
    std::string reason = error.what();
    if (auto end = reason.find("] "); reason.starts_with("[json.exception") && end != std::string::npos)
        reason.erase(0, end + 2);
    return reason;
}

}  // namespace

Fault ParseJson(std::string_view text, Json& out) {
    // The parser's own way to limit depth, a callback on every value, costs time quadratic in the
    // length of a long array. The brackets are counted first instead, in one pass; only a text
    // that goes too deep is read again, without building anything, to learn which fault comes first.
    const std::size_t tooDeep = TooDeepAt(text);
    if (tooDeep < text.size() && FaultPlace::NestsTooDeep(text))
        return "parse error at " + Place(text, tooDeep) + ": nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
    // The parser reports where the syntax breaks only through its exceptions, kept inside this call.
    try {
        out = Json::parse(text);
    } catch (const Json::out_of_range& error) {
        return "parse error at " + Place(text, FaultPlace::Of(text)) + ": " + Reason(error);
    } catch (const Json::exception& error) {
        return Reason(error);
    }
    return {};
}

}  // namespace engine
