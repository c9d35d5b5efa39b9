#pragma once

#include "game/world/SetupedObject.h"

// The car family's own layer of the target model; it adds nothing yet.
class SetupedCar : public SetupedObject {
public:
    static void Reflect(engine::Type<SetupedCar>& type) { type.Base<SetupedObject>(); }
};

namespace Cars {

class Car : public SetupedCar {
public:
    static void Reflect(engine::Type<Car>& type) { type.Base<SetupedCar>(); }
};

}  // namespace Cars
