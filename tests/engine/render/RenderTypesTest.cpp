/*
 * Fills render components from JSON through the type registry, not by setting members directly, so
 * it covers the registered field names, loaders, savers and cloners. Load finds the component's
 * TypeInfo, hands each JSON value to the matching field and puts the field name in front of any
 * fault. Asset names resolve against the project's own assets folder, which the fixture makes
 * current.
 */
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RegisterRenderTypes.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Json;

// Scene data reaches the components through their registered fields, as the scene loader does it.
class RenderTypesTest : public testing_support::EngineTest {
protected:
    RenderTypesTest() { engine::RegisterRenderTypes(); }

    // Stops at the first fault, so fields handled before it keep their new values. A name that
    // isn't registered is a fault as well, which keeps a misspelt field in a test from passing
    // unnoticed.
    template <class T>
    engine::Fault Load(T& component, const Json& fields) {
        const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find<T>();
        EXPECT_NE(info, nullptr);
        engine::LoadContext context;
        for (const auto& [name, value] : fields.items()) {
            const engine::FieldInfo* field = info->FindField(name);
            if (!field) return "no field " + name;
            if (auto fault = field->load(component, value, context)) return name + ": " + *fault;
        }
        return {};
    }

    // HORDE_SOURCE_DIR is a string literal from the build, joined to "/assets" by the compiler.
    probe::CurrentAssets assets{HORDE_SOURCE_DIR "/assets"};
};

TEST_F(RenderTypesTest, ARendererTakesItsMeshAndMaterialByNameAndCopiesShareThem) {
    auto& renderer = Create("Crate").AddComponent<engine::MeshRenderer>();
    ASSERT_FALSE(Load(renderer, Json::parse(R"({"mesh": "Box", "material": "Asphalt", "castShadows": false})")));
    EXPECT_EQ(renderer.GetMesh()->name, "Box");
    ASSERT_TRUE(renderer.GetSharedMaterial());
    EXPECT_EQ(renderer.GetSharedMaterial()->name, "Asphalt");
    EXPECT_FALSE(renderer.castShadows);

    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find<engine::MeshRenderer>();
    auto& copy = Create("Copy").AddComponent<engine::MeshRenderer>();
    // Cloning field by field must copy the references, not the assets, so both renderers end up
    // with the same mesh and material objects.
    for (const engine::FieldInfo* field : info->AllFields()) field->clone(renderer, copy, {});
    EXPECT_EQ(copy.GetMesh(), renderer.GetMesh());
    EXPECT_EQ(copy.GetSharedMaterial(), renderer.GetSharedMaterial());
    // The copy still saves its material by name, so cloning keeps the link to the asset file.
    EXPECT_EQ(info->FindField("material")->save(copy, {}), Json("Asphalt"));
}

TEST_F(RenderTypesTest, BadNamesAndValuesAreReportedByField) {
    auto& renderer = Create("Crate").AddComponent<engine::MeshRenderer>();
    // If the load succeeded, value_or gives an empty string and the comparison fails cleanly,
    // where dereferencing an empty fault would be undefined.
    EXPECT_EQ(Load(renderer, Json::parse(R"({"mesh": "Teapot"})")).value_or(""),
              "mesh: mesh 'Teapot': no such asset file: " + (assets->Root() / "meshes" / "Teapot.json").string());
    auto& particles = Create("Sparks").AddComponent<engine::ParticleSystem>();
    EXPECT_EQ(Load(particles, Json::parse(R"({"stopAction": "Explode"})")).value_or(""),
              "stopAction: expected one of: None, Disable, Destroy");
    // Each level adds its own part to the message: the field, the index in the list, then the
    // member of that entry.
    EXPECT_EQ(Load(particles, Json::parse(R"({"bursts": [{"time": 0.5, "count": -2}]})")).value_or(""),
              "bursts: [0]: count: expected a whole number, 0 or more");
    // The same component takes good values after two refused loads.
    ASSERT_FALSE(Load(particles, Json::parse(R"({"bursts": [{"time": 0.5, "count": 30}], "simulationSpace": "Local"})")));
    EXPECT_EQ(particles.bursts.at(0).count, 30);
    EXPECT_EQ(particles.simulationSpace, engine::ParticleSpace::Local);
}

}  // namespace
