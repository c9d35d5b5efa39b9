#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Fault.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

// A walkable surface cut from level geometry, with the queries agents need.
class NavMesh {
public:
    ~NavMesh();

    // Builds the mesh, or says why it could not be built.
    static Fault Build(const NavGeometry& geometry, const NavSettings& settings, std::unique_ptr<NavMesh>& out);

    // The point of the mesh nearest to `point`, searching `reach` around it, with its polygon.
    struct Location {
        glm::vec3 point;
        unsigned int polygon;
    };
    std::optional<Location> Nearest(const glm::vec3& point, const glm::vec3& reach) const;

    dtNavMesh& Detour() const { return *mesh; }
    dtNavMeshQuery& Query() const { return *query; }
    int PolygonCount() const { return polygons; }

private:
    NavMesh() = default;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int polygons = 0;
};

}  // namespace engine
