#pragma once

namespace engine {

// Puts the UI's component types and enums in the registry, so scene data can build a UI.
void RegisterUiTypes();

}  // namespace engine
