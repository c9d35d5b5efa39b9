#include "engine/nav/NavGeometry.h"

#include <algorithm>

#include <Recast.h>

namespace engine {

void NavGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, bool walkable) {
    const int first = static_cast<int>(vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1 ? 0.5f : -0.5f), (i & 2 ? 0.5f : -0.5f), (i & 4 ? 0.5f : -0.5f));
        const glm::vec3 world = glm::vec3(toWorld * glm::vec4(center + corner * size, 1.0f));
        vertices.insert(vertices.end(), {world.x, world.y, world.z});
    }
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z. Faces wind so that cross(b - a, c - a) points out,
    // which is how the mesh builder tells a floor from a ceiling.
    static const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5}, {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& face : faces) {
        triangles.insert(triangles.end(), {first + face[0], first + face[1], first + face[2]});
        triangles.insert(triangles.end(), {first + face[0], first + face[2], first + face[3]});
        const unsigned char area = walkable ? RC_WALKABLE_AREA : RC_NULL_AREA;
        areas.insert(areas.end(), {area, area});
    }
}

bool NavGeometry::Walkable() const {
    return std::ranges::any_of(areas, [](unsigned char area) { return area != RC_NULL_AREA; });
}

}  // namespace engine
