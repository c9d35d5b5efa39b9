/*
 * Turns the first unlisted key of a JSON object into a one-line fault.
 */
#include "engine/core/JsonKeys.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

std::string Listed(std::initializer_list<std::string_view> names) {
    std::string out;
    std::size_t i = 0;
    for (std::string_view name : names) {
        // Of three names, the second follows ", " and the last " or "; a single name stands alone.
        if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
        out += name;
        ++i;
    }
    return out;
}

}  // namespace

Fault CheckKeys(const Json& object, const Json::json_pointer& at, std::initializer_list<std::string_view> allowed) {
    // A value that is not an object passes without a fault.
    if (!object.is_object()) return {};
    for (const auto& [key, value] : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        return (at / key).to_string() + ": unknown key '" + key + "'; expected " + Listed(allowed);
    }
    return {};
}

}  // namespace engine
