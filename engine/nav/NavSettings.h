#pragma once

#include "engine/core/Fault.h"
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
    int maxAgents = 512;
};

// Reads settings from JSON; a fault names the JSON pointer and leaves `out` as it was.
Fault ParseNavSettings(const Json& in, NavSettings& out);

}  // namespace engine
