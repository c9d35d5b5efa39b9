#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiNode.h"

namespace engine {

class GameObject;
class Scene;

// Lays out every canvas of a scene for a screen: the canvases by sort order, each element after
// its parent and before its later siblings, so the list is back to front.
class UiLayout {
public:
    static std::vector<UiNode> LayOut(Scene& scene, glm::vec2 screenSize);
    // The device's screen in pixels.
    static glm::vec2 ScreenSize();

private:
    static void LayOutChildren(const UiNode& parent, std::vector<UiNode>& out);
    static UiNode Child(const UiNode& parent, GameObject& child, glm::vec2 pivotPosition, glm::vec2 size);
};

// The raycast-target graphics' objects under a screen point, front first.
std::vector<GameObject*> RaycastUI(const std::vector<UiNode>& nodes, glm::vec2 screenPoint);
// The same on the current engine's scene and the device's screen.
std::vector<GameObject*> RaycastUI(glm::vec2 screenPoint);

}  // namespace engine
