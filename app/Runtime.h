#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonSceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "engine/input/InputBackend.h"

namespace horde {

// The project's data: under `folder` (from --assets), or where FindAssetRoot finds it when that is
// empty. It becomes the current database, so every module that looks names up at run time reads
// from this one root. A fault when there is no build list there.
engine::Fault OpenAssets(const std::string& folder, std::shared_ptr<engine::AssetDatabase>& out);

// Registers every component type, enum and static that the game's data may name.
void RegisterAllTypes();

// Reads the project data every run needs (layer names, the build list, the physics layer matrix,
// navigation settings) and gives the engine its systems in frame order, the build list and the
// scene loader. Returns the first fault, or nothing.
engine::Fault SetUpGame(engine::Engine& engine, engine::AssetDatabase& assets,
                        std::shared_ptr<engine::JsonSceneLoader> loader, std::unique_ptr<engine::InputBackend> input);

}  // namespace horde
