/*
 * Computes the shared frame from which joint kinds build their constraints, and signs joints in
 * and out of the physics system as they are enabled and disabled.
 */
#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::Reflect(Type<Joint>& type) {
    type.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("axis", &Joint::axis)
        .Field("enableCollision", &Joint::enableCollision);
}

Joint::Frames Joint::MakeFrames(const btRigidBody& own, const btRigidBody& other, const glm::vec3& up) const {
    // A zero axis cannot be normalized, so X stands in.
    const glm::vec3 x = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
    glm::vec3 y = up - x * glm::dot(up, x);
    // When `up` runs along the axis nothing is left of it, so another direction serves: with both
    // on Y, Z is taken.
    if (glm::length(y) < 1e-4f) y = glm::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) - x * x.y : glm::vec3(0, 0, 1) - x * x.z;
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    btQuaternion localTurn;
    // Bullet takes the matrix row by row, so x, y and z become its columns.
    btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z).getRotation(localTurn);
    const Transform& transform = GetTransform();
    const btTransform world(ToBullet(transform.GetRotation()) * localTurn, ToBullet(transform.TransformPoint(anchor)));
    // Uses the bodies' present poses, so the pose at linking becomes the joint's rest pose.
    return {own.getWorldTransform().inverse() * world, other.getWorldTransform().inverse() * world};
}

void Joint::OnEnable() {
    system = Engine::Current().GetSystem<PhysicsSystem>();
    if (system) system->AddJoint(*this);
}

void Joint::OnDisable() {
    if (system) system->RemoveJoint(*this);
    system = nullptr;
}

}  // namespace engine
