#include "engine/core/Json.h"

#include <string>

namespace engine {
namespace {

struct TooDeep {};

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
    } catch (const Json::exception& error) {
        return Reason(error);
    } catch (const TooDeep&) {
        return "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
    }
    return {};
}

}  // namespace engine
