#pragma once

// Registers every game component, enum and static with the engine's type registry.
void RegisterGameTypes();
