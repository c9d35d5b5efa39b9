#include "engine/services/KeyValueStore.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string Text(const KeyValueStore::Value& value) {
    return std::visit([](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return fmt::format("\"{}\"", OneLine(v));
        else return fmt::format("{}", v);
    }, value);
}
}  // namespace

template <class T>
T KeyValueStore::GetInRange(const std::string& key, T defaultValue, T lowest, T highest) const {
    const std::optional<Value> value = Find(key);
    if (!value) return defaultValue;
    const T* typed = std::get_if<T>(&*value);
    if (typed && *typed >= lowest && *typed <= highest) return *typed;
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
