#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class RagdollTest : public PhysicsTest {
protected:
    // A limb: a capsule body along Y, joined to `parent` at `anchor` (local).
    engine::GameObject& Limb(const std::string& name, const glm::vec3& centre, float length, engine::Rigidbody* parent,
                             engine::Transform* under, const glm::vec3& anchor = {}) {
        engine::GameObject& limb = Create(name, under);
        limb.GetTransform().SetPosition(centre);
        auto& capsule = limb.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.12f;
        capsule.height = length;
        capsule.Refresh();
        limb.AddComponent<engine::Rigidbody>();
        if (parent) {
            auto& joint = limb.AddComponent<engine::CharacterJoint>();
            joint.connectedBody = parent;
            joint.anchor = anchor;
            joint.axis = {0, 1, 0};
            joint.swingAxis = {1, 0, 0};
        }
        return limb;
    }
    // How far apart the limb's joint anchor and the matching point of its parent have drifted.
    static float JointGap(engine::GameObject& limb, engine::GameObject& parent, const glm::vec3& onParent) {
        const glm::vec3 anchor = limb.GetComponent<engine::Joint>()->anchor;
        return glm::length(limb.GetTransform().TransformPoint(anchor) - parent.GetTransform().TransformPoint(onParent));
    }
};

// Pelvis, spine, head and two legs, stood up and let go: it must fall, lie on the ground and hold
// together, its limbs below the parts that hold them as hierarchy children.
TEST_F(RagdollTest, HumanoidFallsAndLiesOnTheGround) {
    Ground();
    engine::GameObject& pelvis = Limb("pelvis", {0, 1.0f, 0}, 0.4f, nullptr, nullptr);
    engine::Rigidbody& hips = BodyOf(pelvis);
    engine::GameObject& spine = Limb("spine", {0, 1.45f, 0}, 0.5f, nullptr, &pelvis.GetTransform());
    auto& back = spine.AddComponent<engine::HingeJoint>();
    back.connectedBody = &hips;
    back.anchor = {0, -0.25f, 0};
    back.useLimits = true;
    back.minAngle = -30.0f;
    back.maxAngle = 60.0f;
    engine::GameObject& head = Limb("head", {0, 1.85f, 0}, 0.3f, &BodyOf(spine), &spine.GetTransform(), {0, -0.15f, 0});
    engine::GameObject& left = Limb("left", {-0.15f, 0.4f, 0}, 0.8f, &hips, &pelvis.GetTransform(), {0, 0.4f, 0});
    engine::GameObject& right = Limb("right", {0.15f, 0.4f, 0}, 0.8f, &hips, &pelvis.GetTransform(), {0, 0.4f, 0});
    hips.AddForce({0, 0, 40}, engine::ForceMode::Impulse);  // a push, so that it does not balance

    Steps(250);

    for (engine::GameObject* part : {&pelvis, &spine, &head, &left, &right}) {
        const float y = part->GetTransform().GetPosition().y;
        EXPECT_LT(y, 0.45f) << part->name << " should lie on the ground";
        EXPECT_GT(y, 0.0f) << part->name << " should not sink into the ground";
        EXPECT_LT(glm::length(BodyOf(*part).GetVelocity()), 0.2f) << part->name << " should have come to rest";
    }
    EXPECT_LT(JointGap(head, spine, {0, 0.25f, 0}), 0.05f);
    EXPECT_LT(JointGap(left, pelvis, {-0.15f, -0.2f, 0}), 0.05f);
    EXPECT_LT(JointGap(right, pelvis, {0.15f, -0.2f, 0}), 0.05f);
    EXPECT_TRUE(back.IsConnected());
    EXPECT_TRUE(head.GetComponent<engine::CharacterJoint>()->IsConnected());
}

TEST_F(RagdollTest, JointWaitsForBothBodiesAndLetsGoWhenOneLeaves) {
    engine::GameObject& upper = Limb("upper", {0, 5, 0}, 0.5f, nullptr, nullptr);
    BodyOf(upper).SetKinematic(true);
    engine::GameObject& lower = Limb("lower", {0, 4.5f, 0}, 0.5f, &BodyOf(upper), nullptr, {0, 0.25f, 0});
    Steps(50);
    EXPECT_NEAR(lower.GetTransform().GetPosition().y, 4.5f, 0.05f);  // hangs from the kinematic upper limb
    EXPECT_TRUE(lower.GetComponent<engine::CharacterJoint>()->IsConnected());
    upper.SetActive(false);
    EXPECT_FALSE(lower.GetComponent<engine::CharacterJoint>()->IsConnected());
    Steps(50);
    EXPECT_LT(lower.GetTransform().GetPosition().y, 3.0f);
}

}  // namespace
}  // namespace physics_test
