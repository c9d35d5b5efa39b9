/*
 * Builds the built-in meshes from code and hands them out by name. Box and Quad are made of flat
 * quads, Plane is a grid, and the round shapes are lists of rings that Revolve joins into a
 * surface, with AddCap closing flat ends. Triangles pass through AddFacing, which settles their
 * winding, so the builders need not track corner order. The name table in Builders serves lookup
 * and listing alike, so a new shape needs a builder and an entry there.
 */
#include "engine/render/Primitives.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr int kSegments = 12;  // few enough to read as low-poly, enough to read as round

std::uint32_t AddVertex(Mesh& mesh, const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    mesh.vertices.push_back({position, normal, uv, glm::vec4(1.0f)});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A triangle whose corners are given in either order, turned so it faces `outward`.
void AddFacing(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
    // The cross product gives the side the triangle faces in its present order. If that points
    // against `outward`, swapping two corners reverses it; only the sign of the dot product
    // matters, so `outward` needs no unit length.
    const glm::vec3 pa = mesh.vertices[a].position;
    const glm::vec3 face = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuadFacing(Mesh& mesh, const glm::vec3& centre, const glm::vec3& right, const glm::vec3& up) {
    // `right` and `up` are half the quad's extents, and their order decides the facing: right × up
    // is the normal. The four vertices are the quad's own, which keeps edges between neighbouring
    // faces sharp.
    const glm::vec3 normal = glm::normalize(glm::cross(right, up));
    const std::uint32_t a = AddVertex(mesh, centre - right - up, normal, {0, 0});
    const std::uint32_t b = AddVertex(mesh, centre + right - up, normal, {1, 0});
    const std::uint32_t c = AddVertex(mesh, centre + right + up, normal, {1, 1});
    const std::uint32_t d = AddVertex(mesh, centre - right + up, normal, {0, 1});
    AddFacing(mesh, a, b, c, normal);
    AddFacing(mesh, a, c, d, normal);
}

Mesh Box() {
    Mesh mesh;
    const glm::vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    // In each call the last two axes multiply to the direction of the first: y × z points along
    // +x, z × y along -x.
    AddQuadFacing(mesh, x, y, z);
    AddQuadFacing(mesh, -x, z, y);
    AddQuadFacing(mesh, y, z, x);
    AddQuadFacing(mesh, -y, x, z);
    AddQuadFacing(mesh, z, x, y);
    AddQuadFacing(mesh, -z, y, x);
    return mesh;
}

glm::vec3 Around(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// Rings of a surface of revolution, from bottom to top: each ring a height, a radius and the
// normal's slope; a ring of radius zero closes the shape with a pole.
struct Ring {
    float y;
    float radius;
    glm::vec2 normal;  // (outward, up)
};

Mesh Revolve(const std::vector<Ring>& rings) {
    Mesh mesh;
    std::vector<std::uint32_t> previous;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        std::vector<std::uint32_t> current;
        // One vertex more than there are segments: the first and last share a place but carry u =
        // 0 and u = 1, so a texture wraps without running backwards in the last segment.
        for (int s = 0; s <= kSegments; ++s) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            const glm::vec3 out = Around(angle);
            // The texture's v below divides by the number of rings less one, so a shape needs at
            // least two rings.
            const glm::vec3 normal = glm::normalize(out * rings[r].normal.x + glm::vec3(0, rings[r].normal.y, 0));
            current.push_back(AddVertex(mesh, out * rings[r].radius + glm::vec3(0, rings[r].y, 0), normal,
                                        {static_cast<float>(s) / kSegments, static_cast<float>(r) / static_cast<float>(rings.size() - 1)}));
        }
        if (!previous.empty()) {
            for (int s = 0; s < kSegments; ++s) {
                const glm::vec3 outward = mesh.vertices[current[s]].normal + mesh.vertices[previous[s]].normal;
                // Each segment between two rings is a quad of two triangles, one with its base on
                // the lower ring and one on the upper. At a pole that base shrinks to a point, so
                // the triangle is left out. A sphere's 6 bands thus give 144 - 24 = 120 triangles.
                if (rings[r - 1].radius > 0.0f) AddFacing(mesh, previous[s], previous[s + 1], current[s + 1], outward);
                if (rings[r].radius > 0.0f) AddFacing(mesh, previous[s], current[s + 1], current[s], outward);
            }
        }
        previous = std::move(current);
    }
    return mesh;
}

// A flat disc closing a revolved shape.
void AddCap(Mesh& mesh, float y, float radius, float facing) {
    // The cap has vertices of its own, because the side's rim vertices carry normals that point
    // outward, and sharing them would shade the edge as if rounded.
    const glm::vec3 normal{0, facing, 0};
    const std::uint32_t centre = AddVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int s = 0; s <= kSegments; ++s) {
        const glm::vec3 out = Around(2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments);
        rim.push_back(AddVertex(mesh, out * radius + glm::vec3(0, y, 0), normal, {0.5f + out.x * 0.5f, 0.5f + out.z * 0.5f}));
    }
    for (int s = 0; s < kSegments; ++s) AddFacing(mesh, centre, rim[s], rim[s + 1], normal);
}

// Rings of a sphere cap of `radius` around height `centre`, from latitude `from` to `to` (radians).
void AddSphereRings(std::vector<Ring>& rings, float centre, float radius, float from, float to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float latitude = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        // In floating point the cosine at a pole comes out tiny, not zero, and may even be
        // negative. It is snapped to zero because Revolve recognises a pole by its radius.
        const float cosine = std::abs(std::cos(latitude)) < 1e-6f ? 0.0f : std::cos(latitude);
        rings.push_back({centre + radius * std::sin(latitude), radius * cosine, {cosine, std::sin(latitude)}});
    }
}

Mesh Sphere() {
    std::vector<Ring> rings;
    const float half = std::numbers::pi_v<float> / 2.0f;
    AddSphereRings(rings, 0.0f, 0.5f, -half, half, kSegments / 2);
    return Revolve(rings);
}

Mesh Capsule() {
    std::vector<Ring> rings;
    const float half = std::numbers::pi_v<float> / 2.0f;
    // Both halves have a ring of full radius at their equator, at heights -0.5 and 0.5. Revolve
    // joins these two like any others, which makes the straight side.
    AddSphereRings(rings, -0.5f, 0.5f, -half, 0.0f, kSegments / 4);
    AddSphereRings(rings, 0.5f, 0.5f, 0.0f, half, kSegments / 4);
    return Revolve(rings);
}

Mesh Cylinder() {
    Mesh mesh = Revolve({{-1.0f, 0.5f, {1, 0}}, {1.0f, 0.5f, {1, 0}}});
    AddCap(mesh, 1.0f, 0.5f, 1.0f);
    AddCap(mesh, -1.0f, 0.5f, -1.0f);
    return mesh;
}

Mesh Cone() {
    // The side runs 0.5 inward while rising 1, so (1, 0.5) is perpendicular to it: -0.5 × 1 + 1 ×
    // 0.5 = 0.
    const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f));
    Mesh mesh = Revolve({{0.0f, 0.5f, slope}, {1.0f, 0.0f, slope}});
    AddCap(mesh, 0.0f, 0.5f, -1.0f);
    return mesh;
}

Mesh Plane() {
    Mesh mesh;
    constexpr int cells = 10;  // a grid, so fog and lighting vary across it
    for (int row = 0; row <= cells; ++row)
        for (int column = 0; column <= cells; ++column)
            AddVertex(mesh, {static_cast<float>(column) - 5.0f, 0.0f, static_cast<float>(row) - 5.0f}, {0, 1, 0},
                      {static_cast<float>(column) / cells, static_cast<float>(row) / cells});
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column) {
            // Vertices were added row by row, 11 to a row, so row 2, column 3 is vertex 25.
            const auto at = [](int r, int c) { return static_cast<std::uint32_t>(r * (cells + 1) + c); };
            AddFacing(mesh, at(row, column), at(row, column + 1), at(row + 1, column + 1), {0, 1, 0});
            AddFacing(mesh, at(row, column), at(row + 1, column + 1), at(row + 1, column), {0, 1, 0});
        }
    return mesh;
}

Mesh Quad() {
    Mesh mesh;
    // The negative `up` turns the normal to -Z, and it also puts v = 0 at the top edge, y = 0.5.
    AddQuadFacing(mesh, glm::vec3(0.0f), {0.5f, 0, 0}, {0, -0.5f, 0});
    return mesh;
}

const std::map<std::string, std::function<Mesh()>>& Builders() {
    static const std::map<std::string, std::function<Mesh()>> builders{
        {"Box", Box},       {"Sphere", Sphere}, {"Capsule", Capsule}, {"Cylinder", Cylinder},
        {"Cone", Cone},     {"Plane", Plane},   {"Quad", Quad}};
    return builders;
}

}  // namespace

std::shared_ptr<const Mesh> MakePrimitive(const std::string& name) {
    auto builder = Builders().find(name);
    if (builder == Builders().end()) return nullptr;
    auto mesh = std::make_shared<Mesh>(builder->second());
    mesh->name = name;
    return mesh;
}

std::shared_ptr<const Mesh> SharedPrimitive(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const Mesh>> made;
    auto found = made.find(name);
    if (found != made.end()) return found->second;
    auto mesh = MakePrimitive(name);
    // An unknown name is not stored, so the table holds real meshes only and keeps them alive for
    // the process.
    if (mesh) made.emplace(name, mesh);
    return mesh;
}

const std::vector<std::string>& PrimitiveNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        // The map is sorted by key, so the names come out alphabetically.
        for (const auto& [name, builder] : Builders()) all.push_back(name);
        return all;
    }();
    return names;
}

}  // namespace engine
