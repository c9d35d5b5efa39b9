#pragma once

namespace engine {

// Registers the physics components and enums with the type registry, so that scene data can
// configure them. Safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace engine
