#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle in some element's own space, y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    // A point of the rectangle given in 0–1 of its size from the bottom-left.
    glm::vec2 At(glm::vec2 normalized) const { return min + normalized * Size(); }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
