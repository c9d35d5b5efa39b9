#pragma once

namespace engine {

// Registers the render components and their enums with the type registry, and the mesh,
// material and texture asset kinds with every asset database.
void RegisterRenderTypes();

}  // namespace engine
