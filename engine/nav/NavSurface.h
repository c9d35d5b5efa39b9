#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavGeometry.h"
#include "engine/reflect/Type.h"

namespace engine {

// Marks level geometry for the navigation mesh as walkable (a street, a pavement) or blocking (a
// wall, a parked car). The geometry is the object's box colliders; an object without one gives
// its own box. The mesh comes from the bake beside the scene (tools/navbake) while these surfaces
// still fit it, or else is cut when the scene's first agent is enabled.
class NavSurface : public Component {
public:
    static void Reflect(Type<NavSurface>& type);

    glm::vec3 center{0.0f};  // the box used when the object has no box collider
    glm::vec3 size{1.0f};
    bool walkable = true;

    void AddTo(NavGeometry& geometry) const;
};

}  // namespace engine
