#include "engine/nav/NavMesh.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace engine {
namespace {

// Recast's intermediate structures, freed however the build ends.
struct BuildStage {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polygons = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~BuildStage() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polygons);
        rcFreePolyMeshDetail(detail);
    }
};

constexpr unsigned short kWalkFlag = 1;
constexpr int kVerticesPerPolygon = 6;

rcConfig Configure(const NavGeometry& geometry, const NavSettings& settings) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = kVerticesPerPolygon;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Recast keeps cell coordinates in 16 bits and allocates a column per cell up front: a level that
// spans more (a collider scaled far out) is refused before anything is allocated.
constexpr double kMaxCellsPerSide = 65000;
constexpr double kMaxCells = 1 << 25;

Fault CheckGridSize(const rcConfig& config) {
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(config.bmin[axis]) || !std::isfinite(config.bmax[axis]))
            return Fault("navigation mesh: the level's bounds are not finite numbers");
    const double width = std::ceil((double{config.bmax[0]} - config.bmin[0]) / config.cs);
    const double depth = std::ceil((double{config.bmax[2]} - config.bmin[2]) / config.cs);
    if (width > kMaxCellsPerSide || depth > kMaxCellsPerSide || width * depth > kMaxCells)
        return Fault(fmt::format("navigation mesh: the level spans {:.0f} x {:.0f} cells of {} m; at most {:.0f} cells "
                                 "a side and {:.0f} in all",
                                 width, depth, config.cs, kMaxCellsPerSide, kMaxCells));
    return {};
}

// Voxelises the triangles and shapes the walkable area into polygons.
Fault Cut(const NavGeometry& geometry, const rcConfig& config, BuildStage& stage) {
    if (auto fault = CheckGridSize(config)) return fault;
    rcContext context(false);
    std::vector<unsigned char> areas = geometry.areas;
    rcClearUnwalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices.data(),
                               static_cast<int>(geometry.vertices.size() / 3), geometry.triangles.data(),
                               geometry.TriangleCount(), areas.data());
    auto fail = [](const char* what) { return Fault(std::string("navigation mesh: ") + what); };
    if (!rcCreateHeightfield(&context, *stage.solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
        return fail("the level is too large for the cell size");
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
                              geometry.triangles.data(), areas.data(), geometry.TriangleCount(), *stage.solid,
                              config.walkableClimb))
        return fail("could not rasterise the level");
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *stage.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *stage.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *stage.solid);
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *stage.solid, *stage.compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *stage.compact) ||
        !rcBuildDistanceField(&context, *stage.compact) ||
        !rcBuildRegions(&context, *stage.compact, 0, config.minRegionArea, config.mergeRegionArea) ||
        !rcBuildContours(&context, *stage.compact, config.maxSimplificationError, config.maxEdgeLen, *stage.contours) ||
        !rcBuildPolyMesh(&context, *stage.contours, config.maxVertsPerPoly, *stage.polygons) ||
        !rcBuildPolyMeshDetail(&context, *stage.polygons, *stage.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *stage.detail))
        return fail("could not shape the walkable area");
    if (stage.polygons->npolys == 0) return fail("no walkable surface");
    return {};
}

}  // namespace

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

Fault NavMesh::Build(const NavGeometry& geometry, const NavSettings& settings, std::unique_ptr<NavMesh>& out) {
    if (geometry.TriangleCount() == 0) {
        return "navigation mesh: no walkable surface";
    }
    const rcConfig config = Configure(geometry, settings);
    BuildStage stage;
    if (auto fault = Cut(geometry, config, stage)) return fault;

    rcPolyMesh& polys = *stage.polygons;
    for (int i = 0; i < polys.npolys; ++i) polys.flags[i] = polys.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = stage.detail->meshes;
    params.detailVerts = stage.detail->verts;
    params.detailVertsCount = stage.detail->nverts;
    params.detailTris = stage.detail->tris;
    params.detailTriCount = stage.detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    std::memcpy(params.bmin, polys.bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, polys.bmax, sizeof(params.bmax));
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return "navigation mesh: too many polygons for one tile";
    }
    std::unique_ptr<NavMesh> built(new NavMesh());
    built->mesh = dtAllocNavMesh();
    built->query = dtAllocNavMeshQuery();
    if (dtStatusFailed(built->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return "navigation mesh: could not initialise";
    }
    if (dtStatusFailed(built->query->init(built->mesh, 2048))) {
        return "navigation mesh: could not initialise its queries";
    }
    built->polygons = polys.npolys;
    out = std::move(built);
    return {};
}

std::optional<NavMesh::Location> NavMesh::Nearest(const glm::vec3& point, const glm::vec3& reach) const {
    dtQueryFilter filter;
    dtPolyRef polygon = 0;
    float nearest[3];
    if (dtStatusFailed(query->findNearestPoly(&point.x, &reach.x, &filter, &polygon, nearest)) || polygon == 0)
        return std::nullopt;
    return Location{{nearest[0], nearest[1], nearest[2]}, polygon};
}

}  // namespace engine
