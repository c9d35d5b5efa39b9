#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Turns about `axis` only, like an elbow or a knee; with limits, between `minAngle` and `maxAngle`
// degrees from the pose at which the link was made.
class HingeJoint : public Joint {
public:
    static void Reflect(Type<HingeJoint>& type);
    bool useLimits = false;
    float minAngle = -90.0f;
    float maxAngle = 90.0f;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other) const override;
};

}  // namespace engine
