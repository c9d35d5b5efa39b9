#include "engine/nav/NavSurface.h"

#include "engine/core/GameObject.h"

namespace engine {

void NavSurface::Reflect(Type<NavSurface>& type) {
    type.Field("center", &NavSurface::center).Field("size", &NavSurface::size).Field("walkable", &NavSurface::walkable);
}

void NavSurface::AddTo(NavGeometry& geometry) const {
    geometry.AddBox(GetTransform().GetLocalToWorldMatrix(), center, size, walkable);
}

}  // namespace engine
