#pragma once

namespace engine {

// Puts the UI's component types and enums in the registry, so scene data can build a UI, and the
// sprite asset kind in every asset database.
void RegisterUiTypes();

}  // namespace engine
