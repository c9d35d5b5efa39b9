#pragma once

#include "game/world/SetupedCar.h"

// The enemy car's own layer of the target model. Whatever touches a citizen with one of these on
// itself or above it is a car running the citizen over.
class CarController : public Cars::Car {
public:
    static void Reflect(engine::Type<CarController>& type) { type.Base<Cars::Car>(); }
};
