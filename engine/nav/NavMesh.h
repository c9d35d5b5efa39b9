#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Fault.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
struct dtNavMeshParams;

namespace engine {

// A walkable surface cut from level geometry, with the queries agents need.
class NavMesh {
public:
    ~NavMesh();

    // Builds the whole mesh, or says why it could not be built.
    static Fault Build(const NavGeometry& geometry, const NavSettings& settings, std::unique_ptr<NavMesh>& out);
    // A mesh of no tiles yet, cut a tile at a time by CutAround and CutNext, so that a level's
    // cut is spread over frames instead of stalling one.
    static Fault Prepare(const NavGeometry& geometry, const NavSettings& settings, std::unique_ptr<NavMesh>& out);
    // Cuts the tiles within `reach` of `point` that are not cut yet.
    Fault CutAround(const glm::vec3& point, float reach);
    // Cuts the first tile not cut yet.
    Fault CutNext();
    bool Complete() const { return !plan; }
    // A mesh of `layout` from tiles as Detour lays them out (a bake's), added in the order given,
    // which is the order of Detour's tile slots: each polygon keeps the reference it had when cut.
    static Fault Assemble(const dtNavMeshParams& layout, const std::vector<std::string_view>& tiles,
                          std::unique_ptr<NavMesh>& out);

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
    struct Plan;

    NavMesh();
    Fault Init(const dtNavMeshParams& layout);
    Fault CutTile(int x, int z);
    Fault Shape(int x, int z);

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    int polygons = 0;
    std::unique_ptr<Plan> plan;  // what is left to cut; none once every tile is
};

}  // namespace engine
