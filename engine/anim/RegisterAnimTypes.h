#pragma once

namespace engine {

// Registers the animation components with the type registry.
void RegisterAnimTypes();

}  // namespace engine
