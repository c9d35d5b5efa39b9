/*
 * Checks that physics components can be set up from JSON through the type registry, and that
 * constraints and force modes translate to and from names. Field tests look up a component's
 * registered type, find the field by name and run its loader, while codec tests call the
 * conversion directly. Success is the absence of a fault; bad names must give a message and leave
 * the value alone. Components are filled in on an inactive object, and activating it puts them
 * into the world with the loaded values.
 */
#include <gtest/gtest.h>

#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Json;
using engine::RigidbodyConstraints;

// Runs one field's registered loader on a component. A missing type or field comes back as a fault
// too, so a test expecting nullopt fails with a readable reason instead of a null dereference.
engine::Fault LoadField(engine::Component& component, const std::string& field, const Json& value) {
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Of(component);
    if (!info) return "unregistered";
    const engine::FieldInfo* found = info->FindField(field);
    if (!found) return "no field " + field;
    engine::LoadContext context;
    return found->load(component, value, context);
}

class PhysicsDataTest : public PhysicsTest {
protected:
    // The registry is a single shared instance, so this call is repeated on it when several of
    // these tests run in one process.
    PhysicsDataTest() { engine::RegisterPhysicsTypes(); }
};

TEST_F(PhysicsDataTest, SceneDataConfiguresBodiesAndColliders) {
    engine::GameObject& crate = Create("crate");
    // Inactive while its fields load, so that the body and collider enter the world only once,
    // with the final values and no Refresh call.
    crate.SetActive(false);
    auto& box = crate.AddComponent<engine::BoxCollider>();
    auto& body = crate.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(LoadField(box, "size", Json::parse("[2, 4, 6]")), std::nullopt);
    EXPECT_EQ(LoadField(box, "isTrigger", true), std::nullopt);
    EXPECT_EQ(LoadField(body, "mass", 5.0), std::nullopt);
    EXPECT_EQ(LoadField(body, "constraints", Json::parse(R"(["FreezeRotation", "FreezePositionY"])")), std::nullopt);
    crate.SetActive(true);
    EXPECT_TRUE(box.isTrigger);
    EXPECT_EQ(box.size, glm::vec3(2, 4, 6));
    EXPECT_EQ(body.GetMass(), 5.0f);
    EXPECT_EQ(body.GetConstraints(), RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    EXPECT_TRUE(body.IsSimulated());
}

TEST_F(PhysicsDataTest, ConstraintsSaveAsTheShortestListOfNames) {
    engine::SaveContext context;
    const auto save = [&](RigidbodyConstraints value) { return engine::Codec<RigidbodyConstraints>::Save(value, context); };
    EXPECT_EQ(save(RigidbodyConstraints::None), Json::array());
    EXPECT_EQ(save(RigidbodyConstraints::FreezeAll), Json::parse(R"(["FreezeAll"])"));
    // The three position axes together fold into the one name FreezePosition. A single rotation
    // axis has no shorter form and keeps its own name.
    EXPECT_EQ(save(RigidbodyConstraints::FreezePosition | RigidbodyConstraints::FreezeRotationY),
              Json::parse(R"(["FreezePosition", "FreezeRotationY"])"));
}

TEST_F(PhysicsDataTest, BadConstraintNamesAreFaults) {
    engine::LoadContext context;
    // Starts from a value other than None, so a failed load that cleared or overwrote it would be
    // noticed below.
    RigidbodyConstraints value = RigidbodyConstraints::FreezeAll;
    EXPECT_EQ(engine::Codec<RigidbodyConstraints>::Load(Json::parse(R"(["FreezeX"])"), value, context),
              "unknown constraint \"FreezeX\"");
    EXPECT_EQ(engine::Codec<RigidbodyConstraints>::Load("FreezeAll", value, context), "expected an array of constraint names");
    EXPECT_EQ(value, RigidbodyConstraints::FreezeAll);
}

TEST_F(PhysicsDataTest, ForceModesHaveNames) {
    engine::LoadContext context;
    // Starts on a different mode from the one loaded, so the check proves that the load wrote it.
    engine::ForceMode mode = engine::ForceMode::Force;
    EXPECT_EQ(engine::Codec<engine::ForceMode>::Load("VelocityChange", mode, context), std::nullopt);
    EXPECT_EQ(mode, engine::ForceMode::VelocityChange);
}

TEST_F(PhysicsDataTest, BadShapeSettingsAreLoggedAndLeaveTheColliderOut) {
    engine::GameObject& wall = Create("wall");
    wall.SetActive(false);
    auto& box = wall.AddComponent<engine::BoxCollider>();
    // A box with no height is not a usable shape. It is set while the wall is inactive, so the
    // fault is met at activation and logged once.
    box.size = {1, 0, 1};
    wall.SetActive(true);
    EXPECT_FALSE(box.IsInWorld());
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("BoxCollider on 'wall'"), std::string::npos);
}

}  // namespace
}  // namespace physics_test
