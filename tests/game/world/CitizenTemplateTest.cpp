/*
 * Loads the citizen templates the game ships and checks that their parts are wired and that their
 * ragdolls work in the physics world. The fixture registers the component types, reads the
 * project's layers and lays a floor, and Load then instantiates a template by name. One test
 * compares the animated body with the ragdoll that takes over its pose; the other throws three
 * copies in different directions and looks at how they lie after four seconds. Both run for either
 * citizen.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ProjectFiles.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/game/world/RoadFixture.h"

namespace {

// The citizens the game ships, on a floor of the physics world.
class CitizenTemplateTest : public road_fixture::RoadTest, public ::testing::WithParamInterface<const char*> {
protected:
    CitizenTemplateTest() {
        engine::RegisterCoreTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterAnimTypes();
        engine::RegisterRenderTypes();
        // A result that tests false means no error. The member shipped is initialized before this
        // body runs, so it can be read here already.
        EXPECT_FALSE(engine::ProjectFiles::ReadLayers(*shipped));
        auto& floor = Create("Floor");
        floor.SetActive(false);  // colliders read their settings when they join the world
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        // The floor's top is at y = 0 and it reaches 10 units to either side, enough for citizens
        // standing at -6, 0 and 6.
        floor.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
        floor.SetActive(true);
    }
    // Load reports failure through an optional error, so nullopt is success. The reference
    // returned belongs to the new object in the scene, not to the template, which is let go here.
    Cityzen& Load(const std::string& name) {
        std::shared_ptr<const engine::Template> loaded;
        EXPECT_EQ(shipped->Load(name, loaded), std::nullopt);
        return *engine::Instantiate(*loaded).GetComponent<Cityzen>();
    }
    // Lists a node before its children and the children in their order, so two lists match only
    // when the same names come in the same sequence.
    static void Names(const engine::Transform& node, std::vector<std::string>& out) {
        out.push_back(node.GetGameObject().name);
        for (const engine::Transform* child : node.GetChildren()) Names(*child, out);
    }

    probe::CurrentAssets shipped{std::filesystem::path(HORDE_SOURCE_DIR) / "assets"};
};

TEST_P(CitizenTemplateTest, IsWiredAndItsRagdollMirrorsTheAnimatedBody) {
    Cityzen& citizen = Load(GetParam());
    // An assertion rather than an expectation, because the lines below dereference all three.
    ASSERT_TRUE(citizen.mainObject && citizen.ragdoll && citizen.dustVFX);
    EXPECT_EQ(citizen._objectType, ObjectType::Cityzen);
    EXPECT_FALSE(citizen.ragdoll->IsActiveSelf());
    EXPECT_FALSE(citizen.dustVFX->IsActiveSelf());
    const engine::Animator* body = citizen.mainObject->GetComponent<engine::Animator>();
    ASSERT_NE(body, nullptr);
    const engine::AnimatorController* controller = body->GetController();
    ASSERT_NE(controller, nullptr);
    // A shot citizen sets the trigger of this name, so the controller has to have a parameter for
    // it.
    EXPECT_TRUE(std::ranges::any_of(controller->parameters, [](const auto& p) { return p.name == "Death"; }));
    std::vector<std::string> animated, ragdoll;
    Names(*citizen.mainObject->GetTransform().Find("Hips"), animated);
    Names(*citizen.ragdoll->GetTransform().Find("Hips"), ragdoll);
    EXPECT_EQ(animated, ragdoll) << "the ragdoll takes the body's pose node for node";
}

// Thrown from behind, from the front or from the side, the jointed body falls and lies on the
// floor in one piece.
TEST_P(CitizenTemplateTest, AThrownCitizenFallsAndHoldsTogether) {
    // Offsets from the citizen to the point the push comes from; the body is thrown away from that
    // point.
    const glm::vec3 pushedFrom[] = {{0, 1, -1}, {0, 1, 1}, {1, 0.5f, 0}};
    std::vector<Cityzen*> citizens;
    for (int i = 0; i < 3; ++i) {
        citizens.push_back(&Load(GetParam()));
        // The copies stand at x = -6, 0 and 6, far enough apart not to fall on one another.
        citizens.back()->GetTransform().SetPosition({6.0f * static_cast<float>(i - 1), 0, 0});
    }
    engine.Step();
    for (int i = 0; i < 3; ++i) citizens[i]->EnableRagdoll(citizens[i]->GetTransform().GetPosition() + pushedFrom[i], 300.0f);
    engine.RunFor(4.0);
    for (const Cityzen* citizen : citizens) {
        const auto bodies = citizen->ragdoll->GetComponentsInChildren<engine::Rigidbody>();
        const auto joints = citizen->ragdoll->GetComponentsInChildren<engine::Joint>();
        EXPECT_EQ(bodies.size(), 11u);
        // Ten joints are the fewest that can hold eleven bodies together, so a single broken one
        // would leave the ragdoll in two pieces.
        EXPECT_EQ(joints.size(), 10u);
        for (const engine::Joint* joint : joints) EXPECT_TRUE(joint->IsConnected()) << joint->GetName();
        for (const engine::Rigidbody* part : bodies) {
            const glm::vec3 at = part->GetTransform().GetPosition();
            EXPECT_LT(at.y, 0.6f) << part->GetName() << " lies on the floor";
            // The floor's top is at 0; the small margin allows for a part resting slightly inside
            // it.
            EXPECT_GT(at.y, -0.05f) << part->GetName() << " stays above it";
            EXPECT_LT(glm::distance(at, bodies[0]->GetTransform().GetPosition()), 1.2f) << part->GetName() << " stays with the body";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CitizenTemplateTest, ::testing::Values("citizens/Citizen", "citizens/CitizenTeal"));

}  // namespace
