#pragma once

namespace engine {

// Registers the animation components with the type registry, and the controller, clip and rig
// asset kinds with every asset database.
void RegisterAnimTypes();

}  // namespace engine
