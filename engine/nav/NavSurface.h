#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavGeometry.h"
#include "engine/reflect/Type.h"

namespace engine {

// Marks level geometry for the navigation mesh: a walkable box (a street, a pavement) or a
// blocking one (a wall, a parked car). The mesh is cut when the scene loads.
class NavSurface : public Component {
public:
    static void Reflect(Type<NavSurface>& type);

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool walkable = true;

    void AddTo(NavGeometry& geometry) const;
};

}  // namespace engine
