/*
 * Packs a navigation mesh into bytes and rebuilds it from them, refusing bytes that do not fit the
 * scene. Fingerprint hashes the geometry and settings a mesh is baked from; Write stores that
 * value with a checksum and the tiles, and Read takes the fields back in the same order, so a
 * change to one needs the same change in the other and a new kVersion.
 */
#include "engine/nav/NavBake.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <DetourNavMesh.h>

namespace engine {
namespace {

// The file: its kind and version, the fingerprint, a checksum of the rest, then the mesh's layout
// and its tiles, each as Detour laid it out after its size. Numbers are stored as the machine holds
// them: little-endian on the desktop and in the browser alike.
constexpr std::string_view kMagic = "HORDENAV";
constexpr std::uint32_t kVersion = 1;
static_assert(sizeof(dtNavMeshParams) == 7 * 4, "the layout is stored as five floats and two ints");

// FNV-1a, 64 bits: enough to tell one level's geometry from another's, and a damaged file from a whole one.
class Hash {
public:
    void Add(const void* data, std::size_t size) {
        for (const auto byte : std::string_view(static_cast<const char*>(data), size)) {
            value ^= static_cast<unsigned char>(byte);
            value *= 1099511628211ull;
        }
    }
    // Hashes the bytes of the value as it lies in memory, so a type with padding would bring
    // unspecified bytes into the result.
    template <class T>
    void Add(const T& number) {
        Add(&number, sizeof number);
    }
    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 14695981039346656037ull;
};

template <class T>
void Put(std::string& out, const T& number) {
    out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

// Leaves both arguments untouched when too few bytes remain. The copy goes through memcpy because
// the view may start at an address not aligned for T.
template <class T>
bool Take(std::string_view& in, T& number) {
    if (in.size() < sizeof number) return false;
    std::memcpy(&number, in.data(), sizeof number);
    in.remove_prefix(sizeof number);
    return true;
}

std::uint64_t Checksum(std::string_view bytes) {
    Hash hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.Value();
}

}  // namespace

std::string NavBake::BesideScene(const std::string& sceneFile) {
    // Swaps the last extension: levels/a.scene becomes levels/a.navmesh.
    return std::filesystem::path(sceneFile).replace_extension(".navmesh").generic_string();
}

std::uint64_t NavBake::Fingerprint(const NavGeometry& geometry, const NavSettings& settings) {
    Hash hash;
    // Coordinates are hashed in whole thousandths of a unit, so tiny float differences mostly
    // leave the fingerprint alone: 1.2341 and 1.2343 both give 1234.
    for (const float coordinate : geometry.vertices) hash.Add(static_cast<std::int64_t>(std::llround(coordinate * 1000.0f)));
    hash.Add(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    hash.Add(geometry.areas.data(), geometry.areas.size());
    // Settings are hashed by their exact bits, so even the smallest change asks for a new bake.
    for (const float setting : {settings.agentRadius, settings.agentHeight, settings.maxClimb, settings.maxSlope,
                                settings.cellSize, settings.cellHeight})
        hash.Add(std::bit_cast<std::uint32_t>(setting));
    return hash.Value();
}

std::string NavBake::Write(const NavMesh& mesh, std::uint64_t fingerprint) {
    const dtNavMesh& detour = mesh.Detour();
    std::vector<const dtMeshTile*> tiles;
    // Tile slots not in use have no header.
    for (int i = 0; i < detour.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = detour.getTile(i); tile->header) tiles.push_back(tile);
    std::string body;
    Put(body, *detour.getParams());
    Put(body, static_cast<std::uint32_t>(tiles.size()));
    for (const dtMeshTile* tile : tiles) {
        Put(body, static_cast<std::uint32_t>(tile->dataSize));
        body.append(reinterpret_cast<const char*>(tile->data), static_cast<std::size_t>(tile->dataSize));
    }
    std::string bytes(kMagic);
    Put(bytes, kVersion);
    Put(bytes, fingerprint);
    // Covers the body alone; the fields before it take 8 + 4 + 8 + 8 = 28 bytes.
    Put(bytes, Checksum(body));
    return bytes + body;
}

Fault NavBake::Read(std::string_view bytes, std::uint64_t fingerprint, std::unique_ptr<NavMesh>& out) {
    std::uint32_t version = 0;
    std::uint64_t bakedFrom = 0;
    std::uint64_t checksum = 0;
    if (!bytes.starts_with(kMagic)) return "not a navigation mesh bake";
    bytes.remove_prefix(kMagic.size());
    if (!Take(bytes, version) || !Take(bytes, bakedFrom) || !Take(bytes, checksum)) return "cut short";
    if (version != kVersion) return "baked by another version of tools/navbake; bake it again";
    // By now only the body is left in the view, the same bytes that Write summed.
    if (Checksum(bytes) != checksum) return "damaged (its checksum does not match); bake it again";
    if (bakedFrom != fingerprint) return "baked from other surfaces or settings than the scene's; bake it again";

    dtNavMeshParams layout{};
    std::uint32_t count = 0;
    if (!Take(bytes, layout) || !Take(bytes, count)) return "cut short";
    std::vector<std::string_view> tiles;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        // The size is compared with what is left after its own four bytes, and before
        // remove_prefix, which must not go past the end.
        if (!Take(bytes, size) || size > bytes.size()) return "cut short";
        // These are views into the caller's bytes, not copies, so those bytes have to last through
        // Assemble.
        tiles.push_back(bytes.substr(0, size));
        bytes.remove_prefix(size);
    }
    if (!bytes.empty()) return "bytes after its last tile";
    return NavMesh::Assemble(layout, tiles, out);
}

Fault NavBake::ReadFile(const std::filesystem::path& file, std::uint64_t fingerprint, std::unique_ptr<NavMesh>& out) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return "cannot be read";
    return Read(bytes, fingerprint, out);
}

}  // namespace engine
