#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace engine {

class Collider;
class PhysicsSystem;
class Rigidbody;

// Where a wheel meets the ground, from the last step.
struct WheelHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};
    glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
    float force = 0.0f;         // suspension push along the body's up
    float forwardSlip = 0.0f;   // ground speed along the wheel, units/s
    float sidewaysSlip = 0.0f;  // ground speed across the wheel, units/s
    Collider* collider = nullptr;
};

// A wheel of the Rigidbody above it: not a shape but a ray from the wheel's top of travel down the
// body's up axis. Where it meets the ground it pushes the body with a spring and damper, drives
// and brakes along the wheel's forward axis (turned by steerAngle) and grips across it, all within
// what the friction allows under the wheel's load.
class WheelCollider : public Component {
public:
    static void Reflect(Type<WheelCollider>& type);

    float radius = 0.35f;
    float suspensionDistance = 0.3f;
    float spring = 35000.0f;   // force per unit of compression
    float damper = 4500.0f;    // force per unit/s of compression speed
    float forwardFriction = 1.0f;
    float sidewaysFriction = 1.0f;
    float motorTorque = 0.0f;  // drive, newton-metres about the axle
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;   // degrees about the body's up
    float rollingResistance = 0.015f;  // share of the load that holds a rolling wheel back, so a coasting car stops

    bool IsGrounded() const { return grounded; }
    const WheelHit& GetGroundHit() const { return hit; }
    float GetRpm() const { return rpm; }
    float GetCompression() const { return compression; }
    // Where a wheel model should be drawn: at the contact plus radius, turned by steering.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    Rigidbody* GetAttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    void Simulate(PhysicsSystem& physics, float step);
    glm::quat SteeredRotation() const;

    PhysicsSystem* system = nullptr;
    WheelHit hit;
    bool grounded = false;
    float compression = 0.0f;  // how far the suspension is pushed in, 0 to suspensionDistance
    float rpm = 0.0f;
    float spin = 0.0f;         // degrees, for drawing
};

}  // namespace engine
