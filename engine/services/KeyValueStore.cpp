/*
 * Turns stored JSON into typed entries and back, and reads numbers within bounds for callers that
 * cannot trust what the file holds. Backends supply the lookup and the full map; the conversions
 * and the range checks here are shared by them. Reading never changes an entry, it only remembers
 * which keys were already warned about.
 */
#include "engine/services/KeyValueStore.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/reflect/Codec.h"

namespace engine {

namespace {
std::string Text(const KeyValueStore::Value& value) {
    return std::visit([](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return fmt::format("\"{}\"", OneLine(v));
        else return fmt::format("{}", v);
    }, value);
}

Fault ParseEntry(const std::string& key, const Json& in, KeyValueStore::Entries& out) {
    if (in.is_number()) {
        int integer = 0;
        float number = 0;
        // The JSON spelling decides the kind: 3 becomes an int, 3.0 a float. A number that fails
        // its conversion returns before the output is touched.
        Fault fault = in.is_number_integer() ? IntegerFrom(in, integer) : FiniteFrom(in, number);
        if (fault) return "entry '" + key + "': " + *fault;
        if (in.is_number_integer()) out[key] = integer;
        else out[key] = number;
    } else if (in.is_string()) {
        out[key] = in.get<std::string>();
    } else {
        return "entry '" + key + "': expected an int, a float or a string";
    }
    return {};
}
}  // namespace

Fault KeyValueStore::EntriesFrom(const Json& document, Entries& out) {
    std::string leftOut;
    // A bad entry does not stop the loop, so one fault text names them all, separated by
    // semicolons.
    for (const auto& [key, value] : document.items())
        if (Fault fault = ParseEntry(key, value, out)) leftOut += (leftOut.empty() ? "" : "; ") + *fault;
    if (leftOut.empty()) return {};
    return leftOut;
}

Json KeyValueStore::ValueJson(const Value& value) {
    return std::visit([](const auto& v) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) return FloatJson(v);
        else return v;
    }, value);
}

Json KeyValueStore::ToJson() const {
    Json document = Json::object();
    for (const auto& [key, value] : All()) document[key] = ValueJson(value);
    return document;
}

template <class T>
T KeyValueStore::GetInRange(const std::string& key, T defaultValue, T lowest, T highest) const {
    const std::optional<Value> value = Find(key);
    if (!value) return defaultValue;
    // Kinds are not converted: an int 1 read as a float counts as the wrong kind and gives the
    // default.
    const T* typed = std::get_if<T>(&*value);
    if (typed && *typed >= lowest && *typed <= highest) return *typed;
    // NaN fails both comparisons above and would pass through clamp unchanged, hence this check.
    // With bounds 0 to 1 and default 0.5, a stored 1.5 reads as 1 and NaN as 0.5.
    const bool finite = typed && std::isfinite(static_cast<double>(*typed));
    const T read = finite ? std::clamp(*typed, lowest, highest) : defaultValue;
    const std::string fault = !typed ? (std::is_same_v<T, int> ? "not an int" : "not a float")
                              : !finite ? "not finite"
                                        : fmt::format("outside {} to {}", lowest, highest);
    if (warnedKeys.insert(key).second) Log::Warning("store: '{}' is {}, {}: read as {}", key, Text(*value), fault, read);
    return read;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue, int lowest, int highest) const {
    return GetInRange(key, defaultValue, lowest, highest);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue, float lowest, float highest) const {
    return GetInRange(key, defaultValue, lowest, highest);
}

}  // namespace engine
