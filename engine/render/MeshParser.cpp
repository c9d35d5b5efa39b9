#include "engine/render/MeshParser.h"

#include <fmt/format.h>

namespace engine {

namespace {

template <int N>
Fault ReadVectors(const Json& document, const char* key, std::vector<glm::vec<N, float>>& out, int minimum = N) {
    const Json& list = document.at(key);
    if (!list.is_array()) return fmt::format("/{}: expected an array of [{} numbers]", key, N);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        if (!item.is_array() || item.size() < static_cast<std::size_t>(minimum) || item.size() > N)
            return fmt::format("/{}/{}: expected {} numbers", key, i, minimum == N ? std::to_string(N) : fmt::format("{} to {}", minimum, N));
        glm::vec<N, float> value(1.0f);
        for (std::size_t c = 0; c < item.size(); ++c) {
            if (!item[c].is_number()) return fmt::format("/{}/{}/{}: expected a number", key, i, c);
            value[static_cast<int>(c)] = item[c].get<float>();
        }
        out.push_back(value);
    }
    return {};
}

}  // namespace

Fault ParseMesh(const Json& document, Mesh& mesh) {
    if (!document.is_object()) return "/: expected an object with positions and triangles";
    for (const char* required : {"positions", "triangles"})
        if (!document.contains(required)) return fmt::format("/: missing '{}'", required);

    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    if (auto fault = ReadVectors<3>(document, "positions", positions)) return fault;
    const auto optional = [&](const char* key, auto& out, int minimum) -> Fault {
        if (!document.contains(key)) return {};
        if (auto fault = ReadVectors(document, key, out, minimum)) return fault;
        if (out.size() != positions.size())
            return fmt::format("/{}: {} entries for {} positions", key, out.size(), positions.size());
        return {};
    };
    if (auto fault = optional("normals", normals, 3)) return fault;
    if (auto fault = optional("colors", colors, 3)) return fault;
    if (auto fault = optional("uvs", uvs, 2)) return fault;

    const Json& triangles = document.at("triangles");
    if (!triangles.is_array() || triangles.size() % 3 != 0) return "/triangles: expected a flat array of index triples";
    Mesh parsed;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Json& index = triangles[i];
        if (!index.is_number_unsigned() || index.get<std::size_t>() >= positions.size())
            return fmt::format("/triangles/{}: expected a vertex index below {}", i, positions.size());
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
    if (normals.empty()) parsed.ComputeNormals();
    parsed.name = mesh.name;
    mesh = std::move(parsed);
    return {};
}

}  // namespace engine
