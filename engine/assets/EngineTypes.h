#pragma once

namespace engine {

// Puts the engine's own component types in the registry, so that data can set them by name.
void RegisterEngineTypes();

}  // namespace engine
