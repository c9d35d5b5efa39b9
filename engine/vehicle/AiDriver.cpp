#include "engine/vehicle/AiDriver.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/RoadLine.h"

namespace engine {
namespace {

constexpr float kThrottleGain = 1.0f;  // throttle per unit/s of missing speed
constexpr float kBrakeMargin = 0.5f;   // units/s over the wanted speed before the brakes come on
constexpr float kSpeedSmoothing = 0.3f;  // seconds over which the target's speed is averaged

}  // namespace

void AiDriver::Reflect(Type<AiDriver>& type) {
    type.Field("controller", &AiDriver::controller)
        .Field("target", &AiDriver::target)
        .Field("road", &AiDriver::road)
        .Field("lane", &AiDriver::lane)
        .Field("followOffset", &AiDriver::followOffset)
        .Field("maxSpeed", &AiDriver::maxSpeed)
        .Field("catchUpRate", &AiDriver::catchUpRate)
        .Field("lookAhead", &AiDriver::lookAhead);
}

void AiDriver::Awake() {
    if (!controller) controller = GetComponent<VehicleController>();
}

void AiDriver::OnEnable() {
    hasLastTarget = false;
    targetSpeed = 0.0f;
}

void AiDriver::FixedUpdate() {
    VehicleController* car = controller.Get();
    if (!car) return;
    const RoadLine line(road);
    const float progress = line.Progress(GetTransform().GetPosition());
    const float targetProgress = target ? line.Progress(target->GetPosition()) : progress;
    Pace(*car, progress, targetProgress);
    Steer(*car, line, progress);
}

float AiDriver::TargetSpeedAlongRoad(float targetProgress) {
    // A target moved once a frame is seen by physics steps in uneven jumps; smoothing the speed
    // keeps that jitter out of the throttle, where clamping would turn it into a steady lag.
    if (hasLastTarget && Time::deltaTime > 0.0f) {
        const float seen = (targetProgress - lastTargetProgress) / Time::deltaTime;
        targetSpeed += (seen - targetSpeed) * std::min(1.0f, Time::deltaTime / kSpeedSmoothing);
    }
    lastTargetProgress = targetProgress;
    hasLastTarget = true;
    return targetSpeed;
}

void AiDriver::Pace(VehicleController& car, float progress, float targetProgress) {
    const float lag = targetProgress + followOffset - progress;
    const float wanted = std::clamp(TargetSpeedAlongRoad(targetProgress) + lag * catchUpRate, 0.0f, maxSpeed);
    const float speed = car.GetForwardSpeed();
    const float push = std::clamp((wanted - speed) * kThrottleGain, -1.0f, 1.0f);
    car.throttle = std::max(push, 0.0f);
    car.brake = speed > wanted + kBrakeMargin ? std::min(-push, 1.0f) : 0.0f;
}

void AiDriver::Steer(VehicleController& car, const RoadLine& line, float progress) {
    const float reach = lookAhead + 0.5f * std::max(car.GetForwardSpeed(), 0.0f);
    const glm::vec3 aim = line.PointAt(progress + reach, lane);
    const glm::vec3 local = GetTransform().InverseTransformPoint(aim);
    const float angle = glm::degrees(std::atan2(local.x, local.z));
    car.steering = car.maxSteerAngle > 0.0f ? std::clamp(angle / car.maxSteerAngle, -1.0f, 1.0f) : 0.0f;
}

void AiDriver::OnDisable() {
    if (VehicleController* car = controller.Get()) {
        car->throttle = 0.0f;
        car->steering = 0.0f;
        car->brake = 0.0f;
    }
}

}  // namespace engine
