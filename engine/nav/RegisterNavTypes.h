#pragma once

namespace engine {

// Registers the navigation components with the type registry.
void RegisterNavTypes();

}  // namespace engine
