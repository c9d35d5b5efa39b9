/*
 * Checks the single effects registry: who holds the static reference, and how its two effects are
 * placed. Each test starts with one registered holder whose templates are small files written for
 * the test. Blood is left at the scene root at a point, while fire becomes a child of the object
 * it is given. The static reference must follow the holder's lifetime, so a destroyed holder makes
 * room for the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Rotation.h"
#include "game/RegisterGameTypes.h"
#include "game/world/ParticleHolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TemplateFixture.h"

namespace {

using glm::vec3;

class ParticleHolderTest : public testing_support::EngineTest {
protected:
    ParticleHolderTest() {
        RegisterGameTypes();
        auto& object = Create("effects");
        // The object stays inactive until both templates are assigned, so the holder does not wake
        // with empty fields.
        object.SetActive(false);
        holder = &object.AddComponent<ParticleHolder>();
        holder->_bloodEffect = templates.Write("Blood", R"({"name": "Blood", "transform": {"rotation": [0, 90, 0]}})");
        holder->_fire = templates.Write("Fire", R"({"name": "Fire", "transform": {"rotation": [-90, 0, 0]}})");
        object.SetActive(true);
    }

    testing_support::TemplateFolder templates;
    ParticleHolder* holder;
};

TEST_F(ParticleHolderTest, TheFirstRegistryIsInChargeAndASecondRemovesItself) {
    EXPECT_EQ(ParticleHolder::_holder.Get(), holder);
    auto& second = Create("more effects");
    second.AddComponent<ParticleHolder>();
    // The second holder's removal is checked after a frame has passed; only the component goes,
    // and its object stays active.
    engine.Step();
    EXPECT_EQ(ParticleHolder::_holder.Get(), holder);
    EXPECT_EQ(second.GetComponent<ParticleHolder>(), nullptr);
    EXPECT_TRUE(second.IsActiveSelf());
}

TEST_F(ParticleHolderTest, BloodStandsUnparentedAtThePointInTheTemplatesOwnRotation) {
    holder->InitializeBlood({1, 2, 3});
    engine::Transform* blood = nullptr;
    // Searching the roots by name finds the copy only if it has no parent.
    for (engine::Transform* root : engine.ActiveScene().Roots())
        if (root->GetName() == "Blood") blood = root;
    ASSERT_NE(blood, nullptr);
    EXPECT_EQ(blood->GetParent(), nullptr);
    EXPECT_EQ(blood->GetPosition(), vec3(1, 2, 3));
    EXPECT_LT(engine::Angle(blood->GetRotation(), engine::Euler({0, 90, 0})), 0.01f);
}

TEST_F(ParticleHolderTest, FireFollowsTheObjectItWasPutOn) {
    auto& carrier = Create("carrier").GetTransform();
    carrier.SetPosition({0, 1, 0});
    holder->InitializeFire(carrier);
    ASSERT_EQ(carrier.GetChildCount(), 1);
    engine::Transform& fire = carrier.GetChild(0);
    // Matching the carrier's position means the fire sits at zero offset, so moving the carrier to
    // (5, 1, 20) must take it there too.
    EXPECT_EQ(fire.GetPosition(), vec3(0, 1, 0));
    carrier.SetPosition({5, 1, 20});
    EXPECT_EQ(fire.GetPosition(), vec3(5, 1, 20));
    EXPECT_LT(engine::Angle(fire.GetRotation(), engine::Euler({-90, 0, 0})), 0.01f);
}

TEST_F(ParticleHolderTest, AStaleRegistryFromAnUnloadedSceneCountsAsAbsent) {
    engine::Destroy(holder->GetGameObject());
    engine.Step();
    EXPECT_FALSE(ParticleHolder::_holder);
    // No step is needed here: the new holder takes the reference as soon as it is added to an
    // active object.
    auto& next = Create("next").AddComponent<ParticleHolder>();
    EXPECT_EQ(ParticleHolder::_holder.Get(), &next);
}

}  // namespace
