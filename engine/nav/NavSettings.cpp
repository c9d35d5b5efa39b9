/*
 * Checks a JSON object's navigation values one after another, the slope against an upper limit as
 * well, and hands them to the caller together only once all have passed.
 */
#include "engine/nav/NavSettings.h"

#include "engine/assets/JsonReader.h"

namespace engine {

bool ParseNavSettings(const Json& in, const Json::json_pointer& at, LoadSite& site, NavSettings& out) {
    JsonReader reader(site);
    if (!reader.Object(in, at, {"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight", "maxAgents"}))
        return false;
    // A copy of the caller's values takes the reads, so a bad cellSize met after agentRadius was
    // read leaves `out` untouched.
    NavSettings read = out;
    // The crowd sizes its neighbour grid by the radius, so a radius of nothing would divide by zero.
    if (!reader.AtLeast(in, at, "agentRadius", read.agentRadius, 0.01f) || !reader.AtLeast(in, at, "agentHeight", read.agentHeight, 0.1f) ||
        !reader.AtLeast(in, at, "maxClimb", read.maxClimb, 0.0f) || !reader.AtLeast(in, at, "maxSlope", read.maxSlope, 0.0f) ||
        !reader.AtLeast(in, at, "cellSize", read.cellSize, 0.01f) || !reader.AtLeast(in, at, "cellHeight", read.cellHeight, 0.01f) ||
        !reader.AtLeast(in, at, "maxAgents", read.maxAgents, 1))
        return false;
    // The slope alone is bounded above too: 89.5 passes, 90 fails.
    if (read.maxSlope >= 90.0f) return reader.Fail(at / "maxSlope", "must be below 90");
    out = read;
    return true;
}

}  // namespace engine
