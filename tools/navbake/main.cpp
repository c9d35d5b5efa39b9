// navbake: cuts the navigation mesh of every scene in the build list that has walkable surfaces
// and writes it beside the scene (scenes/X.navmesh beside scenes/X.json), so that a level loads
// its mesh instead of cutting it while it plays. Run it after changing a scene's surfaces or
// assets/navigation.json. With --check nothing is written: it names each bake that differs from
// what its scene cuts into, and exits 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Runtime.h"
#include "app/TemporaryFolder.h"
#include "engine/assets/ProjectFiles.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/services/LocalServices.h"

namespace {

namespace fs = std::filesystem;
using engine::Fault;

// Takes a scene's surfaces when the game's navigation does: as the scene is activated, before any
// of its objects wakes.
class SurfaceTaker : public engine::System {
public:
    void SceneActivated(engine::Scene& scene) override { geometry = engine::NavigationSystem::GeometryOf(scene); }
    engine::NavGeometry geometry;
};

// What the scene's bake should hold: empty for a scene with nothing to walk on.
Fault Bake(const std::shared_ptr<engine::AssetDatabase>& assets, const engine::SceneEntry& entry, std::string& out) {
    engine::Engine engine;
    if (auto fault = horde::SetUpGame(engine, *assets, std::make_shared<engine::JsonSceneLoader>(assets), nullptr))
        return fault;
    const SurfaceTaker& taker = engine.AddSystem<SurfaceTaker>();
    if (auto fault = engine.LoadSceneNow(entry.index)) return fault;
    if (!taker.geometry.Walkable()) return {};
    const engine::NavSettings& settings = engine.GetSystem<engine::NavigationSystem>()->Settings();
    std::unique_ptr<engine::NavMesh> mesh;
    if (auto fault = engine::NavMesh::Build(taker.geometry, settings, mesh)) return entry.file + ": " + *fault;
    out = engine::NavBake::Write(*mesh, engine::NavBake::Fingerprint(taker.geometry, settings));
    return {};
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Fault Update(const fs::path& file, const std::string& bake) {
    if (bake.empty()) {
        fs::remove(file);
        std::printf("removed %s\n", file.c_str());
    } else if (std::ofstream(file, std::ios::binary) << bake) {
        std::printf("wrote %s (%zu KB)\n", file.c_str(), bake.size() / 1024);
    } else {
        return file.string() + ": cannot be written";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes the navigation mesh of each scene beside it"};
    std::string assetsDir;
    bool check = false;
    app.add_option("--assets", assetsDir, "the assets folder (default: the project's)");
    app.add_flag("--check", check, "write nothing; name the bakes that differ from their scenes");
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetEcho(false);  // a level's load talks of the bake being replaced
    horde::RegisterAllTypes();
    std::shared_ptr<engine::AssetDatabase> assets;
    horde::TemporaryFolder data("horde-navbake");
    Fault fault = horde::OpenAssets(assetsDir, assets);
    if (!fault && data.path.empty()) fault = "cannot make a temporary data directory";
    std::vector<engine::SceneEntry> scenes;
    if (!fault) fault = engine::ProjectFiles::ReadBuildList(*assets, scenes);
    if (fault) {
        std::fprintf(stderr, "navbake: %s\n", engine::OneLine(*fault).c_str());
        return 2;
    }
    engine::OpenLocalServices(data.path);
    int differing = 0;
    for (const engine::SceneEntry& entry : scenes) {
        std::string bake;
        const fs::path file = assets->Root() / engine::NavBake::BesideScene(entry.file);
        if ((fault = Bake(assets, entry, bake))) break;
        if (ReadBytes(file) == bake && fs::exists(file) == !bake.empty()) continue;
        if (check) {
            std::printf("%s: differs from what %s cuts into; run navbake\n", file.c_str(), entry.file.c_str());
            ++differing;
        } else {
            fault = Update(file, bake);
        }
    }
    if (fault) {
        std::fprintf(stderr, "navbake: %s\n", engine::OneLine(*fault).c_str());
        return 2;
    }
    return differing == 0 ? 0 : 1;
}
