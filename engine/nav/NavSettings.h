#pragma once

#include "engine/assets/LoadSite.h"
#include "engine/core/Json.h"

namespace engine {

// How the navigation mesh is cut for the agents that walk it; project data (assets/navigation.json).
struct NavSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float maxClimb = 0.4f;    // the highest step an agent walks up
    float maxSlope = 45.0f;   // degrees
    float cellSize = 0.2f;    // horizontal resolution of the mesh
    float cellHeight = 0.1f;
    int maxAgents = 512;      // the most agents the crowd holds at once
};

// Reads settings from JSON found at `at` in its file; false, with the fault at the site and `out`
// as it was, when they are wrong.
bool ParseNavSettings(const Json& in, const Json::json_pointer& at, LoadSite& site, NavSettings& out);

}  // namespace engine
