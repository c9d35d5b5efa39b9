#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;

// One laid-out element: its rectangle in its own space and the map from there to the screen.
struct UiNode {
    GameObject* object;
    glm::mat3 toScreen;
    UiRect rect;
    float scaleFactor;  // screen pixels per unit of the element's canvas

    glm::vec2 ToScreen(glm::vec2 local) const { return glm::vec2(toScreen * glm::vec3(local, 1.0f)); }
};

}  // namespace engine
