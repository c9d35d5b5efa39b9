/*
 * Reads navigation settings over the values already in `out`, so the JSON need name only those it
 * changes. Each value present is checked for type and lower bound, and the first fault ends the
 * read.
 */
#include "engine/nav/NavSettings.h"

namespace engine {
namespace {

template <class T>
bool Read(const Json& in, const Json::json_pointer& at, const char* key, LoadSite& site, T& out, T least) {
    if (!in.contains(key)) return true;
    const Json& value = in.at(key);
    // A float field takes 1 as well as 1.5, but an integer field such as `maxAgents` refuses
    // 512.5.
    if (!value.is_number() || (std::is_integral_v<T> && !value.is_number_integer()))
        return site.Fail(at / key, "expected a number"), false;
    const T read = value.get<T>();
    // The bound itself passes: a `maxAgents` of 1 is accepted, 0 is not.
    if (read < least) return site.Fail(at / key, "must be at least " + std::to_string(least)), false;
    out = read;
    return true;
}

}  // namespace

bool ParseNavSettings(const Json& in, const Json::json_pointer& at, LoadSite& site, NavSettings& out) {
    if (!in.is_object()) return site.Fail(at, "expected an object"), false;
    if (!site.CheckKeys(in, at, {"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight", "maxAgents"}))
        return false;
    // Works on a copy, since a late fault, say in `maxAgents`, must not leave earlier fields
    // changed in `out`.
    NavSettings read = out;
    // The crowd sizes its neighbour grid by the radius, so a radius of nothing would divide by zero.
    if (!Read(in, at, "agentRadius", site, read.agentRadius, 0.01f) || !Read(in, at, "agentHeight", site, read.agentHeight, 0.1f) ||
        !Read(in, at, "maxClimb", site, read.maxClimb, 0.0f) || !Read(in, at, "maxSlope", site, read.maxSlope, 0.0f) ||
        !Read(in, at, "cellSize", site, read.cellSize, 0.01f) || !Read(in, at, "cellHeight", site, read.cellHeight, 0.01f) ||
        !Read(in, at, "maxAgents", site, read.maxAgents, 1))
        return false;
    if (read.maxSlope >= 90.0f) return site.Fail(at / "maxSlope", "must be below 90"), false;
    out = read;
    return true;
}

}  // namespace engine
