#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"

namespace engine {

class AssetDatabase;

// Loads build-list scenes from their JSON files under the assets root, a few root objects per
// step, so that an asynchronous load spreads over frames. A faulty file gives an error and no scene.
class JsonSceneLoader : public SceneLoader {
public:
    explicit JsonSceneLoader(std::shared_ptr<AssetDatabase> assets, int rootsPerStep = 8);

    std::unique_ptr<SceneLoadJob> Begin(const SceneEntry& entry) override;
    // Reads the build-list entry of that index from a file anywhere, such as a test scene or the
    // scene of a bug report, instead of from under the assets root.
    void AddExternalScene(int index, std::filesystem::path file);

private:
    std::shared_ptr<AssetDatabase> assets;
    int rootsPerStep;
    std::map<int, std::filesystem::path> external;
};

}  // namespace engine
