#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Triangles to cut a navigation mesh from, each marked walkable or blocking.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<unsigned char> areas;  // per triangle: walkable or not

    // A box of `size` around `center`, in the space `toWorld` maps from.
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, bool walkable);
    int TriangleCount() const { return static_cast<int>(areas.size()); }
    bool Walkable() const;  // whether any triangle is
};

}  // namespace engine
