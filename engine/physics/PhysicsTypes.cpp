/*
 * Gives the reflection registry the physics module's force modes and component classes, from
 * Rigidbody and the colliders to the joints and ActivationTrigger. Each class is handed to the one
 * shared TypeRegistry together with its name spelled out as a string.
 */
#include "engine/physics/PhysicsTypes.h"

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
    // Nothing here derives this list from the enum, so a mode added to ForceMode needs its own
    // pair of text and value as well.
    RegisterEnum<ForceMode>({{"Force", ForceMode::Force},
                             {"Acceleration", ForceMode::Acceleration},
                             {"Impulse", ForceMode::Impulse},
                             {"VelocityChange", ForceMode::VelocityChange}});
    TypeRegistry& registry = TypeRegistry::Instance();
    // The template argument and the string are separate, so renaming a class leaves its registered
    // name as it was.
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<Collider>("Collider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<MeshCollider>("MeshCollider");
    registry.Register<WheelCollider>("WheelCollider");
    registry.Register<Joint>("Joint");
    registry.Register<HingeJoint>("HingeJoint");
    registry.Register<CharacterJoint>("CharacterJoint");
    registry.Register<ActivationTrigger>("ActivationTrigger");
}

}  // namespace engine
