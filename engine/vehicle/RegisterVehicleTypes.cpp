/*
 * Hands the car controller and the driver that steers it to the type registry.
 */
#include "engine/vehicle/RegisterVehicleTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/vehicle/AiDriver.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void RegisterVehicleTypes() {
    HORDE_TYPE(VehicleController);
    HORDE_TYPE(AiDriver);
}

}  // namespace engine
