#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  // multiplies the material colour; low-poly art paints faces this way
};

// Triangles in the engine's left-handed space. Each triangle's corners run so that
// cross(b - a, c - a) points out of the surface, the side its normals face.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Adds a triangle of new vertices with the face normal, for flat-shaded shapes.
    void AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& color = glm::vec4(1.0f));
    // Smooth normals from the triangles, for meshes whose file gave none.
    void ComputeNormals();
};

}  // namespace engine
