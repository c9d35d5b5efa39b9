#include "engine/core/RegisterCoreTypes.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void RegisterCoreTypes() {
    TypeInfo& transform = HORDE_TYPE(Transform);
    if (!transform.fields.empty()) return;
    // Every object has its one transform already; data sets it, but never adds another.
    transform.create = nullptr;
    Type<Transform>(transform)
        .Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale);
}

}  // namespace engine
