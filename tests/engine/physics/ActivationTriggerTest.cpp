/*
 * Checks that a trigger volume activates its hidden targets on the first entry that its layer lets
 * it meet, and then stays spent. The fixture sets up the gate and two inactive objects, and each
 * pass sends a new mover through.
 */
#include <gtest/gtest.h>

#include "engine/physics/ActivationTrigger.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A trigger across a lane with two hidden targets, and a kinematic mover sent along the lane.
class ActivationTriggerTest : public PhysicsTest {
protected:
    ActivationTriggerTest()
        : trigger(Box("gate", {0, 0, 0}, {4, 2, 1}, Motion::Static, true).AddComponent<engine::ActivationTrigger>()),
          first(Hidden("first")),
          second(Hidden("second")) {
        trigger.targets = {&first, &second};
    }

    engine::GameObject& Hidden(const std::string& name) {
        engine::GameObject& object = Create(name);
        object.SetActive(false);
        return object;
    }
    // Drives a mover on `layer` through the gate and back out.
    void PassThrough(int layer) {
        engine::GameObject& mover = Box("mover", {0, 0, -3}, {0.5f, 0.5f, 0.5f}, Motion::Kinematic);
        mover.SetLayer(layer);
        // The layer was changed after the collider was made, so the collider is refreshed before
        // the first step.
        mover.GetComponent<engine::Collider>()->Refresh();
        // Thirteen positions from z = -3 to 3, half a unit apart, take the mover into the gate and
        // out the far side.
        for (int i = 0; i <= 12; ++i) {
            BodyOf(mover).MovePosition({0, 0, -3.0f + 0.5f * static_cast<float>(i)});
            Steps(1);
        }
        // The extra step lets the removal finish before another pass begins.
        engine::Destroy(mover);
        Steps(1);
    }

    engine::ActivationTrigger& trigger;
    engine::GameObject& first;
    engine::GameObject& second;
};

TEST_F(ActivationTriggerTest, TheFirstEntryShowsEveryTargetAndLaterOnesDoNothing) {
    PassThrough(0);
    EXPECT_TRUE(first.IsActiveSelf());
    EXPECT_TRUE(second.IsActiveSelf());
    // Hidden again, so that a second activation would show.
    first.SetActive(false);
    PassThrough(0);
    EXPECT_FALSE(first.IsActiveSelf()) << "spent after its first entry";
}

TEST_F(ActivationTriggerTest, ATargetDestroyedBeforehandIsPassedOver) {
    engine::Destroy(first);
    // From here on `first` must not be touched, though the trigger still lists it.
    Steps(1);
    PassThrough(0);
    EXPECT_TRUE(second.IsActiveSelf());
}

TEST_F(ActivationTriggerTest, ALayerTheMatrixKeepsApartNeverSetsItOff) {
    trigger.GetGameObject().SetLayer(8);
    trigger.GetComponent<engine::Collider>()->Refresh();
    physics.CollisionMatrix().SetCollides(8, 9, false);
    PassThrough(9);
    EXPECT_FALSE(first.IsActiveSelf());
    PassThrough(0);
    EXPECT_TRUE(first.IsActiveSelf()) << "still armed for what it meets";
}

}  // namespace
}  // namespace physics_test
