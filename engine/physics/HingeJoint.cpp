#include "engine/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>

namespace engine {

void HingeJoint::Reflect(Type<HingeJoint>& type) {
    type.Base<Joint>()
        .Field("useLimits", &HingeJoint::useLimits)
        .Field("minAngle", &HingeJoint::minAngle)
        .Field("maxAngle", &HingeJoint::maxAngle);
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& own, btRigidBody& other) const {
    // Bullet's hinge turns about the frames' Z axis; ours turns about X, so build the frames with
    // X along the axis and turn them a quarter about Y.
    const Frames frames = MakeFrames(own, other, glm::vec3(0, 1, 0));
    const btTransform quarter(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    auto hinge = std::make_unique<btHingeConstraint>(own, other, frames.inOwn * quarter, frames.inOther * quarter);
    if (useLimits) hinge->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
    return hinge;
}

}  // namespace engine
