/*
 * Builds a Mesh from JSON that lists vertex attributes in parallel arrays and triangles as flat
 * indices. ParseMesh reads the attribute lists first, since their lengths and the indices are
 * checked against the number of positions, then weaves them into vertices. The caller's mesh is
 * replaced only at the very end.
 */
#include "engine/render/MeshParser.h"

#include <fmt/format.h>

#include "engine/assets/JsonReader.h"

namespace engine {

bool ParseMesh(const Json& document, const Json::json_pointer& at, LoadSite& site, Mesh& mesh) {
    JsonReader reader(site);
    if (!document.is_object()) return reader.Fail(at, "expected an object with positions and triangles");
    for (const char* required : {"positions", "triangles"})
        if (!document.contains(required)) return reader.Fail(at, fmt::format("missing '{}'", required));

    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    if (!reader.Vectors<3>(document.at("positions"), at / "positions", positions)) return false;
    // An absent list passes and stays empty; a present one must have one entry per position. That
    // is what lets the vertex loop below index it without further checks.
    const auto optional = [&](const char* key, auto& out, int minimum) {
        if (!document.contains(key)) return true;
        if (!reader.Vectors(document.at(key), at / key, out, minimum)) return false;
        if (out.size() == positions.size()) return true;
        return reader.Fail(at / key, fmt::format("{} entries for {} positions", out.size(), positions.size()));
    };
    if (!optional("normals", normals, 3) || !optional("colors", colors, 3) || !optional("uvs", uvs, 2)) return false;

    const Json& triangles = document.at("triangles");
    if (!triangles.is_array() || triangles.size() % 3 != 0)
        return reader.Fail(at / "triangles", "expected a flat array of index triples");
    Mesh parsed;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Json& index = triangles[i];
        // Negative and fractional numbers are not unsigned and fail here. With 4 positions, 3 is
        // the highest index accepted.
        if (!index.is_number_unsigned() || index.get<std::size_t>() >= positions.size())
            return reader.Fail(at / "triangles" / i, fmt::format("expected a vertex index below {}", positions.size()));
        parsed.indices.push_back(index.get<std::uint32_t>());
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex vertex;
        vertex.position = positions[i];
        if (!normals.empty()) vertex.normal = normals[i];
        if (!colors.empty()) vertex.color = colors[i];
        if (!uvs.empty()) vertex.uv = uvs[i];
        parsed.vertices.push_back(vertex);
    }
    // Runs after both loops because it works from the finished vertices and indices.
    if (normals.empty()) parsed.ComputeNormals();
    parsed.name = mesh.name;
    mesh = std::move(parsed);
    return true;
}

}  // namespace engine
