#pragma once

#include <cstdint>

#include "engine/audio/SoundLoop.h"
#include "engine/audio/SoundEffect.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Type.h"
#include "engine/vehicle/VehicleController.h"
#include "game/world/SetupedCar.h"

// The physics side of any car of the family: its body, its vehicle controller, and the wreck
// that throws it up and back and counts it as killed. Whatever touches a citizen with one of these
// on itself or above it is a car running the citizen over.
class CarController : public Cars::Car {
public:
    static void Reflect(engine::Type<CarController>& type);

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::VehicleController> cc;  // let go of when the car is wrecked

    void OnEnable() override;
    void OnDisable() override;
    void DeadRotate();

protected:
    // Off the list of cars on the road, which lets the road zones send others.
    void LeaveCarList();

private:
    std::int32_t drift_angle = 30;   // degrees
    std::int32_t rotate_angle = 20;  // degrees
    float force = 20000000.0f;       // the wreck push, up and back
    engine::SoundLoop engineSound{"engine"};  // while it drives
    engine::SoundEffect wreckSound{"explosion"};
};
