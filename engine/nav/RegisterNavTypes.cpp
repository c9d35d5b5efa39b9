#include "engine/nav/RegisterNavTypes.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterNavTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<NavSurface>("NavSurface");
    registry.Register<NavAgent>("NavAgent");
}

}  // namespace engine
