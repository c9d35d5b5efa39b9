/*
 * Carries a body component's settings, forces and moves over to its Bullet body. Enabling the
 * component hands it to the physics system, and from then on most calls act on bulletBody. While
 * that is null, setters just store their value, getters answer from the stored fields or the
 * transform, and forces are dropped. Changes of mass, gravity use or kinematic state go through
 * the system's Rebuild, while drag, constraints and velocity are applied to the live body
 * directly. Non-finite arguments are turned away before anything is stored.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Drag slows a body by 1 / (1 + drag × step) each step; Bullet wants the fraction of velocity it
// loses per second.
float BulletDamping(float drag, float step) {
    // Returning early also keeps a step of zero out of the division below.
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    // Bullet scales velocity by (1 - damping)^step, which undoes the exponent here. With drag 1
    // and a step of 0.02, one step should leave 1 / 1.02 of the speed; fifty of them leave about
    // 0.37, so the damping is about 0.63.
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

// Builds the per-axis multiplier Bullet uses for a body's response: 0 on a frozen axis, 1 on a
// free one. Freezing only x gives (0, 1, 1).
btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasAll(constraints, x) ? 0.0f : 1.0f, HasAll(constraints, y) ? 0.0f : 1.0f,
            HasAll(constraints, z) ? 0.0f : 1.0f};
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Reflect(Type<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Method("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() {
    if (auto* physics = Engine::Current().GetSystem<PhysicsSystem>()) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Uses the system that took the body in, so a component that was never added has nothing to
    // undo.
    if (system) system->RemoveBody(*this);
}

void Rigidbody::SetMass(float value) {
    if (!AcceptFinite(*this, "mass", value)) return;
    if (value <= 0.0f) {
        Log::Error("physics: '{}' refused a mass of {}; a body's mass must be above zero", GetName(), value);
        return;
    }
    mass = value;
    // The inertia depends on both mass and shape, so a new mass takes a rebuild rather than a
    // single Bullet call.
    if (system) system->Rebuild(*this);
}

void Rigidbody::SetDrag(float value) {
    if (!AcceptFinite(*this, "drag", value)) return;
    drag = std::max(0.0f, value);
    // The damping is worked out for one step length, so it is derived from the current fixed step.
    if (bulletBody) ApplyDamping(Time::fixedDeltaTime);
}

void Rigidbody::SetAngularDrag(float value) {
    if (!AcceptFinite(*this, "angular drag", value)) return;
    angularDrag = std::max(0.0f, value);
    if (bulletBody) ApplyDamping(Time::fixedDeltaTime);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (system) system->Rebuild(*this);
}

void Rigidbody::SetKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    if (system) system->Rebuild(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints = value;
    if (bulletBody) ApplyFactors();
}

glm::vec3 Rigidbody::GetVelocity() const { return bulletBody ? ToGlm(bulletBody->getLinearVelocity()) : velocity; }

void Rigidbody::SetVelocity(const glm::vec3& value) {
    if (!AcceptFinite(*this, "velocity", value)) return;
    velocity = value;
    if (!bulletBody) return;
    // Bullet sets a velocity as given, without regard to frozen axes, so the factor is multiplied
    // in here: with x frozen, (3, 4, 0) becomes (0, 4, 0).
    bulletBody->setLinearVelocity(ToBullet(value) * bulletBody->getLinearFactor());
    WakeUp();
}

glm::vec3 Rigidbody::GetAngularVelocity() const {
    // The component speaks in degrees per second and Bullet in radians, so this converts one way
    // and SetAngularVelocity the other.
    return bulletBody ? glm::degrees(ToGlm(bulletBody->getAngularVelocity())) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& degreesPerSecond) {
    if (!AcceptFinite(*this, "angular velocity", degreesPerSecond)) return;
    angularVelocity = degreesPerSecond;
    if (!bulletBody) return;
    bulletBody->setAngularVelocity(ToBullet(glm::radians(degreesPerSecond)) * bulletBody->getAngularFactor());
    WakeUp();
}

glm::vec3 Rigidbody::GetPosition() const {
    return bulletBody ? ToGlm(bulletBody->getWorldTransform().getOrigin()) : GetTransform().GetPosition();
}

glm::quat Rigidbody::GetRotation() const {
    return bulletBody ? ToGlm(bulletBody->getWorldTransform().getRotation()) : GetTransform().GetRotation();
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!bulletBody) return velocity;
    // Bullet wants the point as an offset from the centre of mass in world axes, and adds the
    // spin's share at that offset to the linear velocity.
    return ToGlm(bulletBody->getVelocityInLocalPoint(ToBullet(worldPoint) - bulletBody->getCenterOfMassPosition()));
}

float Rigidbody::GetEffectiveMass(const glm::vec3& worldPoint, const glm::vec3& direction) const {
    if (!bulletBody || isKinematic) return 0.0f;
    // This is the speed gained at the point along the direction per unit of impulse, so its
    // inverse is the mass felt there. Through the centre of a body of mass 4 it is 0.25, giving 4;
    // off centre the body also turns and feels lighter. The direction must have unit length.
    const btScalar denominator = bulletBody->computeImpulseDenominator(ToBullet(worldPoint), ToBullet(direction));
    return denominator > 0 ? 1.0f / denominator : 0.0f;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!AcceptFinite(*this, "force", force) || !bulletBody || isKinematic) return;
    btRigidBody& body = *bulletBody;
    const btVector3 value = ToBullet(force);
    // Forces gather until the next step, while impulses change the velocity at once. Bullet
    // divides both by mass, so the two modes that ignore mass multiply by it first: a
    // VelocityChange of 2 on mass 5 is an impulse of 10, which adds a speed of 2.
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(value); break;
        case ForceMode::Acceleration: body.applyCentralForce(value * mass); break;
        case ForceMode::Impulse: body.applyCentralImpulse(value); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(value * mass); break;
    }
    WakeUp();
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!AcceptFinite(*this, "force", force) || !AcceptFinite(*this, "position", position) || !bulletBody || isKinematic) return;
    btRigidBody& body = *bulletBody;
    const btVector3 arm = ToBullet(position) - body.getCenterOfMassPosition();
    const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Scaling by mass cancels it for the linear part only; the turn still depends on the inertia
    // and the arm.
    const btVector3 value = ToBullet(force) * (massFree ? mass : 1.0f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) body.applyForce(value, arm);
    else body.applyImpulse(value, arm);
    WakeUp();
}

void Rigidbody::AddExplosionForce(float power, const glm::vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!AcceptFinite(*this, "explosion power", power) || !AcceptFinite(*this, "explosion centre", centre) ||
        !AcceptFinite(*this, "explosion radius", radius) || !AcceptFinite(*this, "upwards modifier", upwardsModifier))
        return;
    const glm::vec3 position = GetPosition();
    const float distance = glm::length(position - centre);
    if (radius > 0.0f && distance >= radius) return;
    // Strength fades linearly with distance from the true centre: at 3 of a radius of 4 a quarter
    // is left. A radius of zero or less means full power at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Only the direction is taken from a centre lowered by the modifier, which tilts the push
    // upwards. A body at (3, 0, 0), with the centre at the origin and a modifier of 4, is pushed
    // along (0.6, 0.8, 0).
    const glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float awayLength = glm::length(away);
    // A body right on the lowered centre has no direction away from it, so it goes straight up
    // instead of dividing by zero.
    const glm::vec3 direction = awayLength > 1e-6f ? away / awayLength : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (power * falloff), mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!AcceptFinite(*this, "position", position)) return;
    if (!bulletBody) {
        GetTransform().SetPosition(position);
        return;
    }
    MoveTo(position, GetRotation());
    // A kinematic move is only flagged and leaves the transform alone here; for a dynamic body the
    // transform is set at once to agree with Bullet.
    if (isKinematic) moveRequested = true;
    else GetTransform().SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!AcceptFinite(*this, "rotation", rotation)) return;
    if (!bulletBody) {
        GetTransform().SetRotation(rotation);
        return;
    }
    // The position is read back from the Bullet body, so a MovePosition made just before is kept.
    MoveTo(GetPosition(), glm::normalize(rotation));
    if (isKinematic) moveRequested = true;
    else GetTransform().SetRotation(rotation);
}

// Needs a Bullet body; both callers return earlier without one.
void Rigidbody::MoveTo(const glm::vec3& position, const glm::quat& rotation) {
    btRigidBody& body = *bulletBody;
    body.setWorldTransform(ToBullet(position, rotation));
    // A kinematic body keeps its last pose for interpolation, from which Bullet works out the
    // velocity that pushes what is in the way; any other body simply appears at the new pose.
    if (!isKinematic) body.setInterpolationWorldTransform(body.getWorldTransform());
    WakeUp();
}

bool Rigidbody::IsSleeping() const { return bulletBody && !bulletBody->isActive(); }

void Rigidbody::WakeUp() {
    // Kinematic bodies are kept from sleeping by ApplyMassAndFlags, so they need no waking.
    if (bulletBody && !isKinematic) bulletBody->activate(true);
}

// Brings the Bullet body in line with all the fields. The body, its shape and the system must
// already be set. The mass test is written as a negation so that NaN fails it too.
void Rigidbody::ApplyMassAndFlags() {
    // Scene data sets the fields directly, past the setters' checks.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("physics: '{}' has a mass of {}; a body's mass must be above zero, using 1", GetName(), mass);
        mass = 1.0f;
    }
    drag = std::isfinite(drag) ? std::max(0.0f, drag) : 0.0f;
    angularDrag = std::isfinite(angularDrag) ? std::max(0.0f, angularDrag) : 0.0f;
    btRigidBody& body = *bulletBody;
    // The flag is cleared first so that a body that has stopped being kinematic loses it.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (isKinematic) {
        // A mass of zero gives Bullet an inverse mass of zero, so nothing pushes the body;
        // leftover speed is cleared as well.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        const btCollisionShape& shape = *body.getCollisionShape();
        // A unit box has mass × (1 + 1) / 12 about each axis, hence the sixth below: mass 3 gives
        // 0.5.
        const bool hollow = shape.isCompound() && static_cast<const btCompoundShape&>(shape).getNumChildShapes() == 0;
        // A body without shapes still needs to turn: treat it as a unit box.
        if (hollow) inertia = btVector3(1, 1, 1) * (mass / 6.0f);
        else shape.calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        // Forced, because Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION,
        // which a formerly kinematic body still has.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Without this flag, Bullet would put the world's gravity back on the body when it is added to
    // the world or the world's gravity changes.
    body.setFlags(useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(useGravity ? ToBullet(system->GetGravity()) : btVector3(0, 0, 0));
    // setMassProps changes only the local inertia; the world-space tensor must be worked out again
    // from it and the current rotation.
    body.updateInertiaTensor();
    ApplyFactors();
    ApplyDamping(Time::fixedDeltaTime);
}

void Rigidbody::ApplyDamping(float step) {
    bulletBody->setDamping(BulletDamping(drag, step), BulletDamping(angularDrag, step));
}

void Rigidbody::ApplyFactors() {
    using C = RigidbodyConstraints;
    bulletBody->setLinearFactor(FreeAxes(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    bulletBody->setAngularFactor(FreeAxes(constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
}

}  // namespace engine
