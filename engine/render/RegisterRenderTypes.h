#pragma once

namespace engine {

// Registers the render components and their enums with the type registry.
void RegisterRenderTypes();

}  // namespace engine
