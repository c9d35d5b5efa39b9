#include "engine/core/Json.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

struct TooDeep {};

// Reads a text without keeping it, to learn where the parser gave up: its exception for a number
// beyond a double says what, not where.
class FaultPlace : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception&) override {
        start = position >= token.size() ? position - token.size() : 0;
        return false;
    }

    // "line L, column C" of the first character of the token the parser refused.
    static std::string Of(std::string_view text) {
        FaultPlace place;
        Json::sax_parse(text, &place);
        const std::string_view before = text.substr(0, std::min(place.start, text.size()));
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

private:
    std::size_t start = 0;
};

// "line L, column C" of the bracket that opens one level more than the limit; strings skipped.
std::string TooDeepAt(std::string_view text) {
    int depth = 0, line = 1;
    std::size_t lineStart = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (inString) {
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == '"') {
            inString = true;
        } else if ((c == '[' || c == '{') && ++depth > kMaxJsonDepth) {
            return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return "the end";
}

std::string Reason(const Json::exception& error) {
    std::string reason = error.what();
    if (auto end = reason.find("] "); reason.starts_with("[json.exception") && end != std::string::npos)
        reason.erase(0, end + 2);
    return reason;
}

}  // namespace

Fault ParseJson(std::string_view text, Json& out) {
    // The parser reports where the syntax breaks only through its exceptions, kept inside this call.
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        if (depth >= kMaxJsonDepth && (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
            throw TooDeep{};
        return true;
    };
    try {
        out = Json::parse(text, limitDepth);
    } catch (const Json::out_of_range& error) {
        return "parse error at " + FaultPlace::Of(text) + ": " + Reason(error);
    } catch (const Json::exception& error) {
        return Reason(error);
    } catch (const TooDeep&) {
        return "parse error at " + TooDeepAt(text) + ": nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
    }
    return {};
}

}  // namespace engine
