/*
 * Checks the geometry that the engine's meshes are built from, whether made in code or read from
 * JSON. The primitive tests walk the index list three at a time, rebuild each triangle's face
 * direction with a cross product, and compare it with the stored normals; a second test measures
 * the bounding box. The parser tests feed JSON text to ParseMesh, once for a good mesh and then
 * for a table of broken ones, where the result is false and the reason is held in the LoadSite
 * passed in.
 */
#include <ostream>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshParser.h"
#include "engine/render/Primitives.h"

namespace {

using engine::Mesh;

class PrimitiveTest : public testing::TestWithParam<std::string> {};

// Culling and lighting both rely on it: every triangle turns its winding and its normals outward.
TEST_P(PrimitiveTest, TrianglesAndNormalsFaceOutward) {
    const auto mesh = engine::MakePrimitive(GetParam());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, GetParam());
    ASSERT_GT(mesh->TriangleCount(), 0);
    // The cone stands on y = 0, so the origin lies in the plane of its base. Measured from there,
    // a base triangle's middle would be at right angles to its face and the dot product would be
    // 0. A point at y = 0.3 is inside the solid, so base triangles get an outward vector that
    // points down.
    const glm::vec3 centre = GetParam() == "Cone" ? glm::vec3(0, 0.3f, 0) : glm::vec3(0.0f);
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const auto& a = mesh->vertices[mesh->indices[i]];
        const auto& b = mesh->vertices[mesh->indices[i + 1]];
        const auto& c = mesh->vertices[mesh->indices[i + 2]];
        // The order of the operands sets the sign: corners (0,0,0), (1,0,0), (0,1,0) give +z, so a
        // triangle counter-clockwise to the viewer faces the viewer.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no direction, and the dot products below would say nothing
        // about it.
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        const glm::vec3 middle = (a.position + b.position + c.position) / 3.0f;
        // The flat shapes pass through the origin, so middle minus centre would lie in their own
        // plane and give 0. Their stored normal is the reference instead.
        const glm::vec3 outward = GetParam() == "Plane" || GetParam() == "Quad" ? a.normal : middle - centre;
        EXPECT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3 << " winds inward";
        for (const auto* corner : {&a, &b, &c}) {
            EXPECT_NEAR(glm::length(corner->normal), 1.0f, 1e-4f);
            // Smooth shapes have normals that tilt away from the flat face, so each corner need
            // only be within 90 degrees of it.
            EXPECT_GT(glm::dot(corner->normal, face), 0.0f) << "triangle " << i / 3 << " has a normal against its face";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest, testing::ValuesIn(engine::PrimitiveNames()),
                         [](const auto& param) { return param.param; });

TEST(PrimitiveSizes, MatchTheirColliders) {
    struct Size {
        const char* name;
        glm::vec3 min, max;
    };
    for (const Size& size : {Size{"Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, Size{"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                             Size{"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}, Size{"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                             Size{"Cone", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}}, Size{"Plane", {-5, 0, -5}, {5, 0, 5}},
                             Size{"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}}) {
        // The bounds start inside out, so the first vertex replaces both of them.
        glm::vec3 low(1e9f), high(-1e9f);
        const auto mesh = engine::MakePrimitive(size.name);
        for (const auto& vertex : mesh->vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Comparing both ends, not just the extent, also catches a shifted origin: the cone
            // runs from y = 0 to 1, the cylinder from -1 to 1.
            EXPECT_NEAR(low[axis], size.min[axis], 1e-4f) << size.name << " axis " << axis;
            EXPECT_NEAR(high[axis], size.max[axis], 1e-4f) << size.name << " axis " << axis;
        }
    }
    EXPECT_FALSE(engine::MakePrimitive("Teapot"));
    EXPECT_EQ(engine::SharedPrimitive("Box"), engine::SharedPrimitive("Box")) << "shared primitives batch together";
    // MakePrimitive builds a mesh of its own, so its result is a different object from the shared
    // one even for the same name.
    EXPECT_NE(engine::MakePrimitive("Box"), engine::SharedPrimitive("Box"));
}

TEST(MeshParser, ReadsPositionsColoursAndTrianglesAndMakesMissingNormals) {
    Mesh mesh;
    // The name is set before parsing and has to survive it, as the JSON carries none.
    mesh.name = "Ramp";
    engine::LoadSite site = engine::LoadSite::InMemory();
    const bool read = engine::ParseMesh(engine::Json::parse(R"({
        "positions": [[0, 0, 0], [0, 1, 1], [1, 0, 0]],
        "colors": [[1, 0, 0], [0, 1, 0, 0.5], [0, 0, 1]],
        "triangles": [0, 1, 2]
    })"), engine::Json::json_pointer(), site, mesh);
    ASSERT_TRUE(read) << site.Error();
    EXPECT_EQ(mesh.name, "Ramp");
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.TriangleCount(), 1);
    EXPECT_EQ(mesh.vertices[1].color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(mesh.vertices[0].color.a, 1.0f) << "alpha defaults to opaque";
    // With no normals in the JSON they come from the triangle: (0,1,1) x (1,0,0) = (0,1,-1), then
    // scaled to length 1. All three vertices belong to that one triangle, so they share the
    // result.
    const glm::vec3 expected = glm::normalize(glm::cross(glm::vec3(0, 1, 1), glm::vec3(1, 0, 0)));
    for (const auto& vertex : mesh.vertices) EXPECT_NEAR(glm::dot(vertex.normal, expected), 1.0f, 1e-5f);
}

// One broken mesh: the fault is a piece of text that must occur in the error, beginning with the
// JSON pointer to the bad value.
struct BadMesh {
    const char* name;
    const char* json;
    const char* fault;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadMesh.
// Failures then show the case name.
void PrintTo(const BadMesh& bad, std::ostream* out) { *out << bad.name; }

class MeshParserFaults : public testing::TestWithParam<BadMesh> {};

TEST_P(MeshParserFaults, NameThePlaceAndLeaveTheMeshAlone) {
    Mesh mesh;
    // A marker value: if a failed parse wrote to the mesh, this lone 7 would be gone.
    mesh.indices = {7};
    engine::LoadSite site = engine::LoadSite::InMemory();
    const bool read = engine::ParseMesh(engine::Json::parse(GetParam().json), engine::Json::json_pointer(), site, mesh);
    ASSERT_FALSE(read);
    EXPECT_NE(site.Error().find(GetParam().fault), std::string::npos) << site.Error();
    EXPECT_EQ(mesh.indices, std::vector<std::uint32_t>{7});
}

// The pointers count from zero, so /positions/0/1 is the second number of the first position. In
// the two index cases there is a single position, which leaves 0 as the one valid index; both 1
// and -1 get the same message, "below 1".
INSTANTIATE_TEST_SUITE_P(
    Files, MeshParserFaults,
    testing::Values(BadMesh{"NoTriangles", R"({"positions": []})", "/: missing 'triangles'"},
                    BadMesh{"ShortPosition", R"({"positions": [[0, 0]], "triangles": []})", "/positions/0: expected 3 numbers"},
                    BadMesh{"TextInPosition", R"({"positions": [[0, "a", 0]], "triangles": []})", "/positions/0/1: expected a number"},
                    BadMesh{"NormalCount", R"({"positions": [[0, 0, 0]], "normals": [], "triangles": []})", "/normals: 0 entries for 1 positions"},
                    BadMesh{"ColourSize", R"({"positions": [[0, 0, 0]], "colors": [[1, 1]], "triangles": []})", "/colors/0: expected 3 to 4 numbers"},
                    BadMesh{"LooseIndices", R"({"positions": [[0, 0, 0]], "triangles": [0, 0]})", "/triangles: expected a flat array of index triples"},
                    BadMesh{"IndexOutOfRange", R"({"positions": [[0, 0, 0]], "triangles": [0, 0, 1]})", "/triangles/2: expected a vertex index below 1"},
                    BadMesh{"NegativeIndex", R"({"positions": [[0, 0, 0]], "triangles": [0, 0, -1]})", "/triangles/2: expected a vertex index below 1"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
