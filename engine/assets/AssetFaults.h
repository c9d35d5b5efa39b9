#pragma once

#include <string>

#include "engine/core/Fault.h"

namespace engine {

// Faults of assets found while the game runs, after its scene loaded: an animation controller or
// clip, a sprite or a texture that cannot be read. The game goes on without the asset, so
// each distinct fault is logged once, however many objects ask for it; the first one also waits
// for a run that ends on bad data (`horde sim`) to take it.
class AssetFaults {
public:
    static void Report(const std::string& fault);
    // The first fault reported since the last call, or nothing.
    static Fault TakeFirst();
};

}  // namespace engine
