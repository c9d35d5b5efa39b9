#pragma once

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Fault.h"

namespace engine {

class AssetDatabase;

// The project-wide files at the assets root: build.json (the scenes by index and name) and
// layers.json (the names of the 32 layers). Faults are one line each, naming file and place.
struct ProjectFiles {
    static Fault ReadBuildList(AssetDatabase& assets, std::vector<SceneEntry>& out);
    // Names the layers; those the file leaves out keep no name, except layer 0, "Default".
    static Fault ReadLayers(AssetDatabase& assets);
};

}  // namespace engine
