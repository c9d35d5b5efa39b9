#pragma once

namespace engine {

// Puts the core's component types (the transform) in the registry, so that data can set them by name.
void RegisterCoreTypes();

}  // namespace engine
