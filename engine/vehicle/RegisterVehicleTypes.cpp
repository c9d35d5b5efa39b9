#include "engine/vehicle/RegisterVehicleTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/vehicle/AiDriver.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void RegisterVehicleTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<VehicleController>("VehicleController");
    registry.Register<AiDriver>("AiDriver");
}

}  // namespace engine
