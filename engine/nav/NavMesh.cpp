#include "engine/nav/NavMesh.h"

#include <algorithm>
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
    // Each cut of a long outline edge splits a street into more polygons, and every one is a portal
    // each agent's path is pulled through every frame: edges up to 24 m, against 12, cut a horde
    // of 1,000's crowd by 8%. Without a limit (a polygon a tile long) they save a little
    // more but the finer detail meshes of such polygons make the cut a quarter dearer.
    config.maxEdgeLen = static_cast<int>(24.0f / config.cs);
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
Fault Cut(const NavGeometry& geometry, const rcConfig& config, BuildStage& stage) {
    rcContext context(false);
    auto fail = [](const char* what) { return Fault(std::string("navigation mesh: ") + what); };
    if (!rcCreateHeightfield(&context, *stage.solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
        return fail("the level is too large for the cell size");
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
                              geometry.triangles.data(), geometry.areas.data(), geometry.TriangleCount(), *stage.solid,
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

// What is left to cut: the level's geometry and configuration, and which tiles are done.
struct NavMesh::Plan {
    NavGeometry geometry;  // its areas with slopes too steep to walk marked blocking
    NavSettings settings;
    rcConfig config{};
    int tilesX = 0;
    int tilesZ = 0;
    int polygonsPerTile = 0;
    std::vector<bool> cut;  // per tile, row by row along z
    int next = 0;           // no tile before it is left uncut
};

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

Fault NavMesh::Build(const NavGeometry& geometry, const NavSettings& settings, std::unique_ptr<NavMesh>& out) {
    std::unique_ptr<NavMesh> built;
    if (auto fault = Prepare(geometry, settings, built)) return fault;
    while (!built->Complete())
        if (auto fault = built->CutNext()) return fault;
    out = std::move(built);
    return {};
}

Fault NavMesh::Prepare(const NavGeometry& geometry, const NavSettings& settings, std::unique_ptr<NavMesh>& out) {
    if (geometry.TriangleCount() == 0) {
        return "navigation mesh: no walkable surface";
    }
    auto plan = std::make_unique<Plan>();
    plan->geometry = geometry;
    plan->settings = settings;
    plan->config = Configure(geometry, settings);
    const rcConfig& config = plan->config;
    if (auto fault = CheckGridSize(config)) return fault;
    plan->tilesX = (config.width + config.tileSize - 1) / config.tileSize;
    plan->tilesZ = (config.height + config.tileSize - 1) / config.tileSize;
    plan->cut.assign(static_cast<std::size_t>(plan->tilesX * plan->tilesZ), false);
    const int tileBits = std::bit_width(std::bit_ceil(static_cast<unsigned>(plan->tilesX * plan->tilesZ))) - 1;
    plan->polygonsPerTile = 1 << (kReferenceBits - tileBits);
    rcContext context(false);
    NavGeometry& level = plan->geometry;
    rcClearUnwalkableTriangles(&context, config.walkableSlopeAngle, level.vertices.data(),
                               static_cast<int>(level.vertices.size() / 3), level.triangles.data(), level.TriangleCount(),
                               level.areas.data());

    dtNavMeshParams params{};
    std::memcpy(params.orig, config.bmin, sizeof(params.orig));
    params.tileWidth = params.tileHeight = static_cast<float>(config.tileSize) * config.cs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = plan->polygonsPerTile;
    std::unique_ptr<NavMesh> built(new NavMesh());
    if (auto fault = built->Init(params)) return fault;
    built->plan = std::move(plan);
    out = std::move(built);
    return {};
}

Fault NavMesh::Assemble(const dtNavMeshParams& layout, const std::vector<std::string_view>& tiles,
                        std::unique_ptr<NavMesh>& out) {
    std::unique_ptr<NavMesh> assembled(new NavMesh());
    if (auto fault = assembled->Init(layout)) return fault;
    for (const std::string_view tile : tiles) {
        if (tile.size() < sizeof(dtMeshHeader)) return "navigation mesh: a tile shorter than its header";
        // Detour links the tile's polygons inside its data, so the mesh gets a copy of its own.
        const int size = static_cast<int>(tile.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        if (!data) return "navigation mesh: out of memory for its tiles";
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(assembled->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return "navigation mesh: a tile Detour does not take";
        }
        assembled->polygons += reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
    }
    if (assembled->polygons == 0) return "navigation mesh: no walkable surface";
    out = std::move(assembled);
    return {};
}

Fault NavMesh::Init(const dtNavMeshParams& layout) {
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    if (!mesh || !query || dtStatusFailed(mesh->init(&layout))) return "navigation mesh: could not initialise";
    if (dtStatusFailed(query->init(mesh, 2048))) return "navigation mesh: could not initialise its queries";
    return {};
}

Fault NavMesh::CutNext() {
    if (Complete()) return {};
    const int tile = plan->next;
    return CutTile(tile % plan->tilesX, tile / plan->tilesX);
}

Fault NavMesh::CutAround(const glm::vec3& point, float reach) {
    if (Complete()) return {};
    const rcConfig& config = plan->config;
    const float span = static_cast<float>(config.tileSize) * config.cs;
    auto column = [&](float at, int axis, int count) {
        return std::clamp(static_cast<int>(std::floor((at - config.bmin[axis]) / span)), 0, count - 1);
    };
    const int firstX = column(point.x - reach, 0, plan->tilesX), lastX = column(point.x + reach, 0, plan->tilesX);
    const int firstZ = column(point.z - reach, 2, plan->tilesZ), lastZ = column(point.z + reach, 2, plan->tilesZ);
    // Bounds first: the last tile's cut lets go of the plan.
    for (int z = firstZ; z <= lastZ; ++z)
        for (int x = firstX; x <= lastX; ++x)
            if (auto fault = CutTile(x, z)) return fault;
    return {};
}

Fault NavMesh::CutTile(int x, int z) {
    if (Complete()) return {};
    const int index = z * plan->tilesX + x;
    if (plan->cut[index]) return {};
    // A tile that cannot be cut is not tried again: the rest of the level still gets its mesh.
    plan->cut[index] = true;
    while (plan->next < static_cast<int>(plan->cut.size()) && plan->cut[plan->next]) ++plan->next;
    Fault fault = Shape(x, z);
    if (plan->next < static_cast<int>(plan->cut.size())) return fault;
    plan.reset();
    if (!fault && polygons == 0) fault = "navigation mesh: no walkable surface";
    return fault;
}

Fault NavMesh::Shape(int x, int z) {
    const rcConfig tile = TileConfig(plan->config, x, z);
    BuildStage stage;
    if (auto fault = Cut(plan->geometry, tile, stage)) return fault;
    if (stage.polygons->npolys == 0) return {};
    if (stage.polygons->npolys > plan->polygonsPerTile)
        return fmt::format("navigation mesh: {} polygons in one tile; at most {}", stage.polygons->npolys,
                           plan->polygonsPerTile);
    unsigned char* data = nullptr;
    int size = 0;
    if (auto fault = TileData(stage, tile, plan->settings, x, z, data, size)) return fault;
    if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return "navigation mesh: could not add a tile";
    }
    polygons += stage.polygons->npolys;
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
