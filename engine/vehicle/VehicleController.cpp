/*
 * Applies throttle, brake and steering to the vehicle's wheel colliders on each physics step.
 * Wheel lists left empty are filled at start, the fixed step then writes torques and angles from
 * the current controls, and disabling the component zeroes what those steps wrote. The controls
 * are clamped here, so a driver may set values outside their ranges.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void VehicleController::Reflect(Type<VehicleController>& type) {
    type.Field("maxMotorTorque", &VehicleController::maxMotorTorque)
        .Field("maxBrakeTorque", &VehicleController::maxBrakeTorque)
        .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .Field("steeringWheels", &VehicleController::steeringWheels)
        .Field("drivenWheels", &VehicleController::drivenWheels)
        .Field("throttle", &VehicleController::throttle)
        .Field("steering", &VehicleController::steering)
        .Field("brake", &VehicleController::brake);
}

void VehicleController::Start() { FindWheels(); }

void VehicleController::FindWheels() {
    // Both tests are taken before the loop, since the first wheel added would make its list
    // non-empty and shut out the rest.
    const bool pickSteering = steeringWheels.empty();
    const bool pickDriven = drivenWheels.empty();
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>()) {
        // Measured in the vehicle's own space, so its heading does not matter; a wheel at exactly
        // zero does not steer.
        const float ahead = GetTransform().InverseTransformPoint(wheel->GetTransform().GetPosition()).z;
        if (pickSteering && ahead > 0.0f) steeringWheels.emplace_back(wheel);
        if (pickDriven) drivenWheels.emplace_back(wheel);
    }
}

void VehicleController::FixedUpdate() {
    const float drive = std::clamp(throttle, -1.0f, 1.0f) * maxMotorTorque;
    const float stop = std::clamp(brake, 0.0f, 1.0f) * maxBrakeTorque;
    for (const auto& wheel : drivenWheels)
        if (wheel) wheel->motorTorque = drive;
    // Braking reaches the undriven wheels too: brake 0.5 with the default 1500 puts 750 on each.
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>()) wheel->brakeTorque = stop;
    for (const auto& wheel : steeringWheels)
        if (wheel) wheel->steerAngle = std::clamp(steering, -1.0f, 1.0f) * maxSteerAngle;
}

void VehicleController::OnDisable() { ReleaseWheels(); }

void VehicleController::ReleaseWheels() {
    for (WheelCollider* wheel : GetComponentsInChildren<WheelCollider>(true)) {
        wheel->motorTorque = 0.0f;
        wheel->brakeTorque = 0.0f;
        wheel->steerAngle = 0.0f;
    }
}

float VehicleController::GetForwardSpeed() const {
    const Rigidbody* body = GetComponent<Rigidbody>();
    // Negative when moving backwards; sideways slip adds nothing.
    return body ? glm::dot(body->GetVelocity(), GetTransform().GetForward()) : 0.0f;
}

}  // namespace engine
