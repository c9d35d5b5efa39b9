/*
 * Drives an animator through a two-state controller to check what the "Position" state callback
 * does to the model and its parent. Entering the state adds a rigidbody and holds the model on its
 * seat. Leaving it removes the body, lowers the seat to the ground and turns root motion on. The
 * triggers act during engine steps, so each one is followed by a few steps before anything is
 * checked.
 */
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/RegisterGameTypes.h"
#include "tests/engine/anim/AnimatorFixture.h"

namespace {

using anim_testing::HoldClip;
using engine::Json;

// A model on a seat whose animator enters the pinned state on "Go" and leaves it on "Back".
class PositionTest : public anim_testing::AnimatorTest {
protected:
    // The clip addresses the child "Body" and not the model, so movement of the model itself comes
    // from the callback.
    PositionTest() : AnimatorTest({{"hold", HoldClip("Body", {0, 0, 0})}}) {
        RegisterGameTypes();
        engine.AddSystem<engine::PhysicsSystem>();
        seat = &Create("Seat").GetTransform();
        seat->SetPosition({3, 2, 5});
        auto& model = Create("Model", seat);
        // The offset puts the model about 0.58 units from the seat, so the later distance of zero
        // shows that it was pulled onto the seat.
        model.GetTransform().SetLocalPosition({0.5f, 0.3f, 0});
        Create("Body", &model.GetTransform());
        animator = &model.AddComponent<engine::Animator>();
        animator->SetController(Controller(
            {{"parameters", {{{"name", "Go"}, {"type", "trigger"}}, {{"name", "Back"}, {"type", "trigger"}}}},
             {"layers", {{{"name", "Base"},
                          {"states", {{{"name", "Idle"}}, {{"name", "Pinned"}, {"clip", "hold"}, {"callbacks", {"Position"}}}}},
                          {"transitions", {{{"from", "Idle"}, {"to", "Pinned"}, {"conditions", {{{"parameter", "Go"}}}}},
                                           {{"from", "Pinned"}, {"to", "Idle"}, {"conditions", {{{"parameter", "Back"}}}}}}}}}}}));
        // One step with no trigger set lets the animator start in Idle.
        engine.Step();
    }

    engine::Transform& Model() const { return animator->GetTransform(); }

    engine::Transform* seat = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(PositionTest, PinsTheModelToItsParentOnAWeightlessBodyPushedUpWhileTheStatePlays) {
    animator->SetTrigger("Go");
    engine.Step(2);
    auto* lift = Model().GetGameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(lift, nullptr);
    EXPECT_FALSE(lift->GetUseGravity());
    // The seat moves after the state was entered, so the model has to follow it and not just be
    // placed once.
    seat->SetPosition({-4, 1, 9});
    engine.Step(20);
    EXPECT_NEAR(glm::distance(Model().GetPosition(), seat->GetPosition()), 0.0f, 1e-4f);
    // The body keeps an upward velocity even though the model's position stays on the seat.
    EXPECT_GT(lift->GetVelocity().y, 0.0f) << "no lift";
    EXPECT_FALSE(animator->applyRootMotion);
}

TEST_F(PositionTest, LeavingTheStateRemovesTheBodyPutsTheParentOnTheGroundAndTurnsRootMotionOn) {
    animator->SetTrigger("Go");
    engine.Step(3);
    animator->SetTrigger("Back");
    engine.Step(2);
    EXPECT_EQ(Model().GetGameObject().GetComponent<engine::Rigidbody>(), nullptr);
    // Only the height changes: the seat goes from (3, 2, 5) to (3, 0, 5).
    EXPECT_EQ(seat->GetPosition(), glm::vec3(3, 0, 5));
    EXPECT_TRUE(animator->applyRootMotion);
}

}  // namespace
