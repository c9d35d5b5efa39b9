#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Fault.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSettings.h"

namespace engine {

// A level's navigation mesh cut ahead of time and kept beside its scene (scenes/X.navmesh beside
// scenes/X.json, written by tools/navbake), so that the level loads its tiles rather than cutting
// them while it plays. It carries a fingerprint of the geometry and settings it was cut from: once
// the scene's surfaces or the settings change, it no longer fits and is not used.
class NavBake {
public:
    // The bake's asset path for a scene file's ("scenes/MainGame.json": "scenes/MainGame.navmesh").
    static std::string BesideScene(const std::string& sceneFile);
    // Of the geometry to the millimetre, so that the last bits of a vertex that another compiler
    // computed differently do not matter, and of the settings that shape the mesh.
    static std::uint64_t Fingerprint(const NavGeometry& geometry, const NavSettings& settings);

    // The bake of `mesh`, cut from geometry of that fingerprint.
    static std::string Write(const NavMesh& mesh, std::uint64_t fingerprint);
    // The mesh in `bytes`, or why they hold none for geometry of that fingerprint.
    static Fault Read(std::string_view bytes, std::uint64_t fingerprint, std::unique_ptr<NavMesh>& out);
    static Fault ReadFile(const std::filesystem::path& file, std::uint64_t fingerprint, std::unique_ptr<NavMesh>& out);
};

}  // namespace engine
