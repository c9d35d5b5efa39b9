/*
 * Searches the active scene for a Backdrop, checking first that there is an engine to ask.
 */
#include "engine/ui/Backdrop.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

void Backdrop::Reflect(Type<Backdrop>&) {}

bool Backdrop::AnyShown() { return Engine::HasCurrent() && ActiveScene().ByType().First<Backdrop>() != nullptr; }

}  // namespace engine
