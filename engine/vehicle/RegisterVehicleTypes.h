#pragma once

namespace engine {

// Registers the vehicle components with the type registry.
void RegisterVehicleTypes();

}  // namespace engine
