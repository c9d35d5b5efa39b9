#pragma once

namespace engine {

// Gives the render module's enums their names in data. Safe to call more than once.
void RegisterRenderEnums();

}  // namespace engine
