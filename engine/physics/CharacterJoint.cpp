#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>

namespace engine {

void CharacterJoint::Reflect(Type<CharacterJoint>& type) {
    type.Base<Joint>()
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& own, btRigidBody& other) const {
    // The cone-twist joint twists about its frames' X axis; its twist range is symmetric, so the
    // wider side of ours bounds it.
    const Frames frames = MakeFrames(own, other, swingAxis);
    auto joint = std::make_unique<btConeTwistConstraint>(own, other, frames.inOwn, frames.inOther);
    const float twist = std::max(std::abs(lowTwistLimit), std::abs(highTwistLimit));
    joint->setLimit(glm::radians(swing2Limit), glm::radians(swing1Limit), glm::radians(twist));
    return joint;
}

}  // namespace engine
