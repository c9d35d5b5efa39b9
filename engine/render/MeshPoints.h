#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Transform;

// The corners of every mesh drawn at or below `root`, in root's own space: what a convex hull
// around the whole drawn object is built from.
std::vector<glm::vec3> MeshPointsBelow(const Transform& root);

}  // namespace engine
