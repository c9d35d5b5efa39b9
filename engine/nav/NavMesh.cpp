#include "engine/nav/NavMesh.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace engine {
namespace {

// Recast's intermediate structures for one tile, freed however its cut ends.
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
// The level is cut in square tiles this many cells a side. Shaping a region into polygons costs
// about the cube of its outline's corners, so one region running the length of a street cost most
// of a billion instructions; a tile keeps every outline short.
constexpr int kTileCells = 128;
// Detour's 32-bit polygon references hold a tile, a polygon in it and at least this many bits of salt.
constexpr int kReferenceBits = 32 - 10;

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
    config.tileSize = kTileCells;
    // Wide enough that erosion and region growth near a tile's edge see the cells beyond it.
    config.borderSize = config.walkableRadius + 3;
    rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// A level spanning more cells (a collider scaled far out) would need more tiles than Detour's
// polygon references can number, and minutes to cut: it is refused before anything is allocated.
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

// The level's configuration narrowed to tile (x, z) and its border.
rcConfig TileConfig(const rcConfig& level, int x, int z) {
    rcConfig tile = level;
    const float span = static_cast<float>(level.tileSize) * level.cs;
    const float border = static_cast<float>(level.borderSize) * level.cs;
    tile.bmin[0] = level.bmin[0] + static_cast<float>(x) * span - border;
    tile.bmin[2] = level.bmin[2] + static_cast<float>(z) * span - border;
    tile.bmax[0] = level.bmin[0] + static_cast<float>(x + 1) * span + border;
    tile.bmax[2] = level.bmin[2] + static_cast<float>(z + 1) * span + border;
    tile.width = tile.height = level.tileSize + 2 * level.borderSize;
    return tile;
}

// Voxelises the triangles and shapes the tile's walkable area into polygons.
// `areas` are the geometry's own, with slopes too steep to walk marked blocking.
Fault Cut(const NavGeometry& geometry, const std::vector<unsigned char>& areas, const rcConfig& config, BuildStage& stage) {
    rcContext context(false);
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
        // Within a tile, layer regions are as tidy as watershed ones and need no distance field,
        // which with the watershed was a third of the cut.
        !rcBuildLayerRegions(&context, *stage.compact, config.borderSize, config.minRegionArea) ||
        !rcBuildContours(&context, *stage.compact, config.maxSimplificationError, config.maxEdgeLen, *stage.contours) ||
        !rcBuildPolyMesh(&context, *stage.contours, config.maxVertsPerPoly, *stage.polygons) ||
        !rcBuildPolyMeshDetail(&context, *stage.polygons, *stage.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *stage.detail))
        return fail("could not shape the walkable area");
    return {};
}

// Detour's data for the tile's polygons.
Fault TileData(BuildStage& stage, const rcConfig& config, const NavSettings& settings, int x, int z,
               unsigned char*& data, int& size) {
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
    params.tileX = x;
    params.tileY = z;
    std::memcpy(params.bmin, polys.bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, polys.bmax, sizeof(params.bmax));
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &data, &size)) return "navigation mesh: too many polygons in one tile";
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
    if (auto fault = CheckGridSize(config)) return fault;
    const int tilesX = (config.width + config.tileSize - 1) / config.tileSize;
    const int tilesZ = (config.height + config.tileSize - 1) / config.tileSize;
    const int tileBits = std::bit_width(std::bit_ceil(static_cast<unsigned>(tilesX * tilesZ))) - 1;
    const int polygonsPerTile = 1 << (kReferenceBits - tileBits);
    std::vector<unsigned char> areas = geometry.areas;
    rcContext context(false);
    rcClearUnwalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices.data(),
                               static_cast<int>(geometry.vertices.size() / 3), geometry.triangles.data(),
                               geometry.TriangleCount(), areas.data());

    std::unique_ptr<NavMesh> built(new NavMesh());
    built->mesh = dtAllocNavMesh();
    built->query = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    std::memcpy(params.orig, config.bmin, sizeof(params.orig));
    params.tileWidth = params.tileHeight = static_cast<float>(config.tileSize) * config.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = polygonsPerTile;
    if (dtStatusFailed(built->mesh->init(&params))) return "navigation mesh: could not initialise";
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            const rcConfig tile = TileConfig(config, x, z);
            BuildStage stage;
            if (auto fault = Cut(geometry, areas, tile, stage)) return fault;
            if (stage.polygons->npolys == 0) continue;
            if (stage.polygons->npolys > polygonsPerTile)
                return fmt::format("navigation mesh: {} polygons in one tile; at most {}", stage.polygons->npolys,
                                   polygonsPerTile);
            unsigned char* data = nullptr;
            int size = 0;
            if (auto fault = TileData(stage, tile, settings, x, z, data, size)) return fault;
            if (dtStatusFailed(built->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                return "navigation mesh: could not add a tile";
            }
            built->polygons += stage.polygons->npolys;
        }
    }
    if (built->polygons == 0) return "navigation mesh: no walkable surface";
    if (dtStatusFailed(built->query->init(built->mesh, 2048))) {
        return "navigation mesh: could not initialise its queries";
    }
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
