#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"
#include "engine/reflect/Type.h"

namespace engine {

// Turns driving inputs into wheel torques and steering for the Rigidbody it sits on. Disabled, it
// lets go of the wheels and the body coasts under plain physics.
class VehicleController : public Behaviour {
public:
    static void Reflect(Type<VehicleController>& type);

    float maxMotorTorque = 700.0f;   // per driven wheel, newton-metres
    float maxBrakeTorque = 1500.0f;
    float maxSteerAngle = 30.0f;     // degrees
    // Left empty, the front wheels steer and every wheel drives.
    std::vector<Ref<WheelCollider>> steeringWheels;
    std::vector<Ref<WheelCollider>> drivenWheels;

    // The controls, set by a driver: throttle -1 (reverse) to 1, steering -1 (left) to 1, brake 0 to 1.
    float throttle = 0.0f;
    float steering = 0.0f;
    float brake = 0.0f;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    float GetForwardSpeed() const;

private:
    void FindWheels();
    void ReleaseWheels();
};

}  // namespace engine
