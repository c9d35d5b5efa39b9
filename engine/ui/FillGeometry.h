#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// The part of an image a fill amount shows, as triangles in the unit square (0–1 both ways,
// bottom-left origin), which doubles as their texture coordinates.
class FillGeometry {
public:
    // origin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 the edge the sweep
    // starts from, 0 bottom, 1 right, 2 top, 3 left. An amount of 0.25 shows a quarter of the
    // length, or a quarter turn.
    static std::vector<glm::vec2> Triangles(FillMethod method, int origin, bool clockwise, float amount);

private:
    static std::vector<glm::vec2> Radial(int origin, bool clockwise, float amount);
};

}  // namespace engine
