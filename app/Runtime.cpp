/*
 * Turns a project folder and an empty engine into a game that is ready to load a scene. The
 * database is opened first, since SetUpGame reads its settings through it, and the types must be
 * registered before a scene that names them is loaded. SetUpGame gathers settings, adds the
 * systems and last attaches the build list and the loader. A fault from OpenAssets or SetUpGame
 * goes back to the caller and ends the work at that point.
 */
#include "app/Runtime.h"

#include <functional>

#include "app/AssetRoot.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/ProjectFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/RegisterNavTypes.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiOverlay.h"
#include "engine/tween/RegisterTweenTypes.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/RegisterVehicleTypes.h"
#include "game/GameStatics.h"
#include "game/RegisterGameTypes.h"

namespace horde {
namespace {

// A project file that may be left out, where the defaults serve.
template <class Read>
engine::Fault ReadOptionalFile(engine::AssetDatabase& assets, const std::string& name, Read read) {
    std::filesystem::path file;
    // A name that does not resolve drops its fault here and leaves the caller's defaults
    // untouched. Once the file is found, a fault in reading it does count.
    if (assets.Resolve(name, file)) return std::nullopt;
    return assets.ReadFile(file, read);
}

}  // namespace

engine::Fault OpenAssets(const std::string& folder, std::shared_ptr<engine::AssetDatabase>& out) {
    std::filesystem::path root;
    if (auto fault = FindAssetRoot(AssetPlaces::OfThisProcess(folder), root)) return fault;
    // Reached only with a root in hand, so on a fault `out` keeps what it held.
    out = std::make_shared<engine::AssetDatabase>(root);
    engine::AssetDatabase::Use(out);
    return {};
}

void RegisterAllTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterVehicleTypes();
    engine::RegisterNavTypes();
    engine::RegisterAnimTypes();
    engine::RegisterTweenTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    RegisterGameTypes();
}

engine::Fault SetUpGame(engine::Engine& engine, engine::AssetDatabase& assets,
                        std::shared_ptr<engine::JsonSceneLoader> loader, std::unique_ptr<engine::InputBackend> input) {
    if (auto fault = engine::ProjectFiles::ReadLayers(assets)) return fault;
    std::vector<engine::SceneEntry> buildList;
    if (auto fault = engine::ProjectFiles::ReadBuildList(assets, buildList)) return fault;
    // Filled before any system exists, because NavigationSystem is given the settings when it is
    // added below.
    engine::NavSettings navSettings;
    if (auto fault = ReadOptionalFile(assets, "navigation.json", [&](const engine::Json& data, const auto& at, auto& site) {
            return engine::ParseNavSettings(data, at, site, navSettings);
        }))
        return fault;

    GameStatics::ResetLaunch();
    engine.AddSystem<GameStatics>();
    // The UI reads the same frame's input, so it comes after the input system.
    engine.AddSystem<engine::InputSystem>(std::move(input));
    engine.AddSystem<engine::UiSystem>();
    auto& physics = engine.AddSystem<engine::PhysicsSystem>();
    // The matrix belongs to the physics system, so physics.json can be read only after that system
    // is added; Read is bound to that very matrix and fills it in place. A fault here leaves the
    // engine with just its first four systems, so the caller must not run it.
    const auto readMatrix = std::bind_front(&engine::LayerCollisionMatrix::Read, &physics.CollisionMatrix());
    if (auto fault = ReadOptionalFile(assets, "physics.json", readMatrix)) return fault;
    engine.AddSystem<engine::TweenSystem>();
    engine.AddSystem<engine::AnimationSystem>();
    engine.AddSystem<engine::NavigationSystem>(navSettings);
    engine.AddSystem<engine::ParticleSimulation>();
    engine.AddSystem<engine::RenderSystem>();
    engine.AddSystem<engine::UiOverlay>();  // over the 3D pass, which clears the frame
    engine.AddSystem<engine::AudioSystem>();

    engine.Scenes().SetBuildList(std::move(buildList));
    engine.Scenes().SetLoader(std::move(loader));
    return std::nullopt;
}

}  // namespace horde
