#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/reflect/Type.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsSystem;

// Makes its object, with the colliders on it and below it, one moving body of the physics world.
// Angles and angular velocities are in degrees.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    static void Reflect(Type<Rigidbody>& type);

    float GetMass() const { return mass; }
    void SetMass(float value);
    float GetDrag() const { return drag; }
    void SetDrag(float value);
    float GetAngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool GetUseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    RigidbodyConstraints GetConstraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints value);

    glm::vec3 GetVelocity() const;
    void SetVelocity(const glm::vec3& value);
    glm::vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& degreesPerSecond);
    glm::vec3 GetPosition() const;
    glm::quat GetRotation() const;
    // The world velocity of the body's material at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
    // How much mass a push at a world point along a direction meets, turning included.
    float GetEffectiveMass(const glm::vec3& worldPoint, const glm::vec3& direction) const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre`, falling off linearly to nothing at `radius` (0: no fall-off). The
    // direction is taken from a centre lowered by `upwardsModifier`, which lifts what it throws.
    void AddExplosionForce(float power, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // For driven (kinematic) bodies: reach this pose at the next step, pushing what is in the way.
    // A dynamic body is placed there at once and keeps its velocity.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsSleeping() const;
    void WakeUp();
    bool IsSimulated() const { return bulletBody != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class SweepingWorld;

    void ApplyMassAndFlags();
    void ApplyDamping(float step);
    void ApplyFactors();
    void MoveTo(const glm::vec3& position, const glm::quat& rotation);

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    glm::vec3 velocity{0.0f};         // kept in step with the world after each step, for data dumps
    glm::vec3 angularVelocity{0.0f};  // degrees per second

    PhysicsSystem* system = nullptr;
    std::unique_ptr<btRigidBody> bulletBody;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> solids;    // the non-trigger colliders that make up the shape
    std::vector<Collider*> riders;    // the trigger colliders that ride along, each its own world object
    float sweepSize = 0.0f;           // the smallest extent of its colliders: moving farther, it is swept
    float sweepReach = 0.0f;          // how far from its origin any of its colliders reaches
    // The last step met something on the body's way, or found it touching something as it swept:
    // it is swept again, however slowly it goes on, until its way is clear. A body slowed to just
    // reach what it meets still heads into it, and the discrete contacts alone would let it on
    // into anything thinner than its next step, or turn it on about where it touches into the rest.
    bool sweptOn = false;
    int depth = 0;                    // in the hierarchy
    std::size_t bodySlot = 0;         // its place among the physics system's bodies, while they are counted
    glm::vec3 stepStartPosition{0.0f};
    glm::quat stepStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 stepStartVelocity{0.0f};
    bool movedByStep = false;         // the last step wrote this body's pose to its transform
    bool moveRequested = false;       // a kinematic move waits for the next step
};

}  // namespace engine
