/*
 * Hands NavSurface and NavAgent to the type registry, one line for each component.
 */
#include "engine/nav/RegisterNavTypes.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterNavTypes() {
    HORDE_TYPE(NavSurface);
    HORDE_TYPE(NavAgent);
}

}  // namespace engine
