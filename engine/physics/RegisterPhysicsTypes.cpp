/*
 * Enters the force modes and the physics component classes into reflection, all in one function
 * that takes no input and returns nothing.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/ActivationTrigger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterEnum<ForceMode>({{"Force", ForceMode::Force},
                             {"Acceleration", ForceMode::Acceleration},
                             {"Impulse", ForceMode::Impulse},
                             {"VelocityChange", ForceMode::VelocityChange}});
    // The macro is given only the class, with no separate string as the force modes have above, so
    // a component class added to this module needs one more such line.
    HORDE_TYPE(Rigidbody);
    HORDE_TYPE(Collider);
    HORDE_TYPE(BoxCollider);
    HORDE_TYPE(SphereCollider);
    HORDE_TYPE(CapsuleCollider);
    HORDE_TYPE(MeshCollider);
    HORDE_TYPE(WheelCollider);
    HORDE_TYPE(Joint);
    HORDE_TYPE(HingeJoint);
    HORDE_TYPE(CharacterJoint);
    HORDE_TYPE(ActivationTrigger);
}

}  // namespace engine
