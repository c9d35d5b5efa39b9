#include "engine/nav/NavSettings.h"

#include "engine/core/JsonKeys.h"

namespace engine {
namespace {

template <class T>
Fault Read(const Json& in, const char* key, T& out, T least) {
    if (!in.contains(key)) return {};
    const Json& value = in.at(key);
    if (!value.is_number() || (std::is_integral_v<T> && !value.is_number_integer()))
        return std::string("/") + key + ": expected a number";
    const T read = value.get<T>();
    if (read < least) return std::string("/") + key + ": must be at least " + std::to_string(least);
    out = read;
    return {};
}

}  // namespace

Fault ParseNavSettings(const Json& in, NavSettings& out) {
    if (!in.is_object()) return "/: expected an object";
    if (auto fault = CheckKeys(in, Json::json_pointer(),
                               {"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight", "maxAgents"}))
        return fault;
    NavSettings read = out;
    Fault fault;
    auto check = [&](Fault f) { if (!fault) fault = std::move(f); };
    // The crowd sizes its neighbour grid by the radius, so a radius of nothing would divide by zero.
    check(Read(in, "agentRadius", read.agentRadius, 0.01f));
    check(Read(in, "agentHeight", read.agentHeight, 0.1f));
    check(Read(in, "maxClimb", read.maxClimb, 0.0f));
    check(Read(in, "maxSlope", read.maxSlope, 0.0f));
    check(Read(in, "cellSize", read.cellSize, 0.01f));
    check(Read(in, "cellHeight", read.cellHeight, 0.01f));
    check(Read(in, "maxAgents", read.maxAgents, 1));
    if (!fault && read.maxSlope >= 90.0f) fault = "/maxSlope: must be below 90";
    if (fault) return fault;
    out = read;
    return {};
}

}  // namespace engine
