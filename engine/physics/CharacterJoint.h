#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// A ball joint for ragdoll limbs: twists about `axis` within the twist limit and swings away from
// it within two cone limits (about `swingAxis`, and about the axis across both). Degrees.
class CharacterJoint : public Joint {
public:
    static void Reflect(Type<CharacterJoint>& type);
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other) const override;
};

}  // namespace engine
