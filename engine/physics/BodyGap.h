#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

class btRigidBody;

namespace engine {

// The least gap between a body, as if it stood at `pose`, and the solids about it that it meets:
// below zero where they overlap, by the depth of the deepest overlap; BT_LARGE_FLOAT when nothing
// is near. Measured with the finders of the step's own contacts, which meet two boxes exactly at
// any size and a long box through its near part.
btScalar BodyGap(btCollisionWorld& world, btRigidBody& body, const btTransform& pose);

}  // namespace engine
