/*
 * Gives triangles their normals in two ways: flat ones by repeating the corners for each face,
 * smooth ones by summing face normals at shared vertices.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

namespace engine {

void Mesh::AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color) {
    const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // The corner's x and z serve as texture coordinates, which projects the texture along the y
    // axis.
    for (const glm::vec3& corner : {a, b, c}) vertices.push_back({corner, normal, {corner.x, corner.z}, color});
    indices.insert(indices.end(), {first, first + 1, first + 2});
}

void Mesh::ComputeNormals() {
    for (Vertex& vertex : vertices) vertex.normal = glm::vec3(0.0f);
    // The bound skips an incomplete last triple: with 7 indices, i takes 0 and 3 only.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex& a = vertices[indices[i]];
        Vertex& b = vertices[indices[i + 1]];
        Vertex& c = vertices[indices[i + 2]];
        // Unnormalised, so larger faces weigh more.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += face;
        b.normal += face;
        c.normal += face;
    }
    for (Vertex& vertex : vertices) {
        const float length = glm::length(vertex.normal);
        // A vertex that no triangle uses, or whose face normals cancel out, has length 0 and gets
        // an upward normal instead of a division by zero.
        vertex.normal = length > 0.0f ? vertex.normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

}  // namespace engine
