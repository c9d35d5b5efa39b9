/*
 * Models a wheel as a single ray cast down from its mount. The distance to the ground gives a
 * suspension load, and that load bounds the drive, brake and sideways forces applied to the
 * attached body at the contact point. Enabling registers the wheel with the physics system and
 * disabling removes it. Simulate carries compression and spin from one call to the next, and
 * GetWorldPose turns them into a pose.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Rotation.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void WheelCollider::Reflect(Type<WheelCollider>& type) {
    type.Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("spring", &WheelCollider::spring)
        .Field("damper", &WheelCollider::damper)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle)
        .Field("rollingResistance", &WheelCollider::rollingResistance);
}

void WheelCollider::OnEnable() {
    system = Engine::Current().GetSystem<PhysicsSystem>();
    if (system) system->AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (system) system->RemoveWheel(*this);
    system = nullptr;
    grounded = false;
}

// Gives null for a body that has no Bullet body yet, so Simulate skips the wheel until there is
// one to push.
Rigidbody* WheelCollider::GetAttachedRigidbody() const {
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    return body && body->IsSimulated() ? body : nullptr;
}

glm::quat WheelCollider::SteeredRotation() const {
    return GetTransform().GetRotation() * Euler(glm::vec3(0.0f, steerAngle, 0.0f));
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& transform = GetTransform();
    // The wheel's centre hangs below the mount by the travel left: with suspensionDistance 0.3 and
    // compression 0.1, by 0.2.
    position = transform.GetPosition() - transform.GetUp() * (suspensionDistance - compression);
    rotation = SteeredRotation() * Euler(glm::vec3(spin, 0.0f, 0.0f));
}

void WheelCollider::Simulate(PhysicsSystem& physics, float step) {
    grounded = false;
    Rigidbody* body = GetAttachedRigidbody();
    if (!body || body->IsKinematic() || step <= 0.0f) return;
    const Transform& transform = GetTransform();
    const glm::vec3 top = transform.GetPosition();
    const glm::vec3 up = body->GetRotation() * glm::vec3(0, 1, 0);
    const float reach = suspensionDistance + radius;
    const std::optional<RaycastHit> ground = physics.Raycast(top, -up, reach, LayerMask{~0u}, body, false);
    if (!ground) {
        compression = 0.0f;
        rpm = 0.0f;
        return;
    }
    grounded = true;
    const float previous = compression;
    // With suspensionDistance 0.3, radius 0.4 and ground 0.6 below the mount, this is 0.7 - 0.6 =
    // 0.1. Ground nearer than the radius counts as full travel.
    compression = std::clamp(reach - ground->distance, 0.0f, suspensionDistance);
    // The damper works on the change since the last call, hence `previous` is read before the
    // overwrite. On a quick rebound the sum can turn negative; the floor at zero keeps the wheel
    // from pulling the body down.
    const float load = std::max(0.0f, spring * compression + damper * (compression - previous) / step);

    const glm::vec3 forward = glm::normalize(SteeredRotation() * glm::vec3(0, 0, 1));
    glm::vec3 along = forward - ground->normal * glm::dot(forward, ground->normal);
    along = glm::length(along) > 1e-4f ? glm::normalize(along) : forward;
    const glm::vec3 across = glm::normalize(glm::cross(ground->normal, along));
    const glm::vec3 velocity = body->GetPointVelocity(ground->point);
    const float alongSpeed = glm::dot(velocity, along);
    const float acrossSpeed = glm::dot(velocity, across);

    // The wheel stops its own share (by load) of the slide within one step; all wheels together
    // then stop the body without overshooting it.
    const float weight = body->GetMass() * std::max(1e-3f, glm::length(physics.GetGravity()));
    // A load of 2500 on a body weighing 10000 gives 0.25. The cap keeps a hard landing from
    // claiming more than the whole slide.
    const float share = std::clamp(load / weight, 0.0f, 1.0f);
    float drive = motorTorque / radius;
    // Brakes and rolling resistance hold the wheel back, never so hard that it rolls the other way.
    const float holdBack = brakeTorque / radius + rollingResistance * load;
    if (holdBack > 0.0f) {
        // The force that would cancel this wheel's share of the forward speed in one step; it
        // shrinks with the speed, so braking fades out at standstill.
        const float stopping = std::abs(alongSpeed) * share * body->GetEffectiveMass(ground->point, along) / step;
        drive -= std::copysign(std::min(holdBack, stopping), alongSpeed);
    }
    const float grip = -acrossSpeed * share * body->GetEffectiveMass(ground->point, across) / step;
    const float forwardLimit = forwardFriction * load;
    const float sidewaysLimit = sidewaysFriction * load;
    // Drive and grip are limited separately, each by its own friction times the load, so an
    // unloaded wheel passes on neither.
    const float driveForce = std::clamp(drive, -forwardLimit, forwardLimit);
    const float gripForce = std::clamp(grip, -sidewaysLimit, sidewaysLimit);

    const glm::vec3 force = up * load + along * driveForce + across * gripForce;
    body->AddForceAtPosition(force, ground->point);
    // What the wheel stands on is pushed back, when it can move.
    if (Rigidbody* under = ground->rigidbody) under->AddForceAtPosition(-force, ground->point);

    hit = {ground->point, ground->normal, along, across, load, alongSpeed, acrossSpeed, ground->collider};
    rpm = alongSpeed / (2.0f * glm::pi<float>() * radius) * 60.0f;
    // Wrapped to one turn so that the angle does not grow and lose float precision.
    spin = std::fmod(spin + glm::degrees(alongSpeed / radius) * step, 360.0f);
}

}  // namespace engine
