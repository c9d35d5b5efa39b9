#pragma once

namespace engine {

// Registers the data-configured tween components, and the names of the tween enums, with the
// type registry.
void RegisterTweenTypes();

}  // namespace engine
