/*
 * Sweeps the real assets folder: it loads every .json file under meshes and materials by its file
 * name without the extension, as the game would ask for it, and checks the winding of each mesh
 * triangle.
 */
#include <filesystem>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderAssets.h"
#include "tests/engine/assets/CurrentAssets.h"

namespace {

namespace fs = std::filesystem;

// Every mesh and material the game ships loads, and every mesh faces the way its normals say:
// a triangle wound the other way is culled and leaves a hole in the model.
TEST(ShippedAssets, EveryMeshAndMaterialLoadsAndMeshesFaceOutward) {
    engine::RegisterRenderTypes();
    probe::CurrentAssets assets{fs::path(HORDE_SOURCE_DIR) / "assets"};
    int checked = 0;
    for (const char* folder : {"meshes", "materials"}) {
        const fs::path path = assets->Root() / folder;
        // A folder that isn't there is skipped, because directory_iterator would throw on it.
        if (!fs::is_directory(path)) continue;
        for (const auto& entry : fs::directory_iterator(path)) {
            if (entry.path().extension() != ".json") continue;
            const std::string name = entry.path().stem().string();
            ++checked;
            if (std::string(folder) == "materials") {
                std::shared_ptr<engine::Material> material;
                const auto fault = engine::FindMaterial(name, material);
                // The streamed text is evaluated only when the check fails, so the fault is never
                // dereferenced while empty.
                EXPECT_FALSE(fault) << *fault;
                continue;
            }
            std::shared_ptr<const engine::Mesh> mesh;
            const auto fault = engine::FindMesh(name, mesh);
            // An ASSERT, unlike for materials, because the loop below needs the mesh.
            ASSERT_FALSE(fault) << *fault;
            for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                const auto& a = mesh->vertices[mesh->indices[i]];
                const auto& b = mesh->vertices[mesh->indices[i + 1]];
                const auto& c = mesh->vertices[mesh->indices[i + 2]];
                const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                // Adding up the three normals tests the average direction, so one strongly tilted
                // corner on a smooth surface doesn't fail the triangle.
                EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << name << ": triangle " << i / 3 << " winds against its normals";
            }
        }
    }
    // Without this, a wrong path or empty folders would let the test pass with nothing checked.
    EXPECT_GT(checked, 0);
}

}  // namespace
