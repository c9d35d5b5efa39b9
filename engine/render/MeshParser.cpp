/*
 * Turns a JSON object of parallel arrays into a Mesh, stopping at the first fault and reporting
 * its place to the load site. Positions are read first, because the optional arrays must match
 * their count and each triangle index must lie below it. Vertices are then put together entry by
 * entry, and normals are computed when none were given. All of this happens in local values that
 * are moved into the caller's mesh at the end.
 */
#include "engine/render/MeshParser.h"

#include <fmt/format.h>

namespace engine {

namespace {

using Pointer = Json::json_pointer;

// Appends one vector per inner array, each holding from `minimum` to N numbers. On failure `out`
// keeps the entries read so far.
template <int N>
bool ReadVectors(const Json& list, const Pointer& at, LoadSite& site, std::vector<glm::vec<N, float>>& out, int minimum = N) {
    if (!list.is_array()) return site.Fail(at, fmt::format("expected an array of [{} numbers]", N)), false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        if (!item.is_array() || item.size() < static_cast<std::size_t>(minimum) || item.size() > N)
            return site.Fail(at / i, fmt::format("expected {} numbers", minimum == N ? std::to_string(N) : fmt::format("{} to {}", minimum, N))),
                   false;
        // Starting from ones gives a missing last component the value 1, so the colour [0.2, 0.4,
        // 0.6] comes out with alpha 1.
        glm::vec<N, float> value(1.0f);
        for (std::size_t c = 0; c < item.size(); ++c) {
            if (!item[c].is_number()) return site.Fail(at / i / c, "expected a number"), false;
            value[static_cast<int>(c)] = item[c].get<float>();
        }
        out.push_back(value);
    }
    return true;
}

}  // namespace

bool ParseMesh(const Json& document, const Json::json_pointer& at, LoadSite& site, Mesh& mesh) {
    if (!document.is_object()) return site.Fail(at, "expected an object with positions and triangles"), false;
    for (const char* required : {"positions", "triangles"})
        if (!document.contains(required)) return site.Fail(at, fmt::format("missing '{}'", required)), false;

    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    if (!ReadVectors<3>(document.at("positions"), at / "positions", site, positions)) return false;
    // A missing key succeeds and leaves `out` empty, which the assembly below takes as "not
    // given". A key that is present needs one entry per position.
    const auto optional = [&](const char* key, auto& out, int minimum) {
        if (!document.contains(key)) return true;
        if (!ReadVectors(document.at(key), at / key, site, out, minimum)) return false;
        if (out.size() == positions.size()) return true;
        site.Fail(at / key, fmt::format("{} entries for {} positions", out.size(), positions.size()));
        return false;
    };
    if (!optional("normals", normals, 3) || !optional("colors", colors, 3) || !optional("uvs", uvs, 2)) return false;

    const Json& triangles = document.at("triangles");
    if (!triangles.is_array() || triangles.size() % 3 != 0)
        return site.Fail(at / "triangles", "expected a flat array of index triples"), false;
    Mesh parsed;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Json& index = triangles[i];
        // The type test comes first and turns away negative and fractional numbers before the
        // conversion. With 4 positions, index 3 passes and 4 fails.
        if (!index.is_number_unsigned() || index.get<std::size_t>() >= positions.size())
            return site.Fail(at / "triangles" / i, fmt::format("expected a vertex index below {}", positions.size())), false;
        parsed.indices.push_back(index.get<std::uint32_t>());
    }
    // Attributes that were not given keep the defaults of Vertex, such as white for the colour.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex vertex;
        vertex.position = positions[i];
        if (!normals.empty()) vertex.normal = normals[i];
        if (!colors.empty()) vertex.color = colors[i];
        if (!uvs.empty()) vertex.uv = uvs[i];
        parsed.vertices.push_back(vertex);
    }
    // Has to wait until both indices and vertices are filled, since it walks the triangles and
    // writes to their corners.
    if (normals.empty()) parsed.ComputeNormals();
    parsed.name = mesh.name;
    mesh = std::move(parsed);
    return true;
}

}  // namespace engine
