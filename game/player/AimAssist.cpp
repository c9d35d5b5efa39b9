#include "game/player/AimAssist.h"

#include <glm/geometric.hpp>

#include "game/enemies/CollisionController.h"

glm::vec2 AimAssist::Adjust(glm::vec2 step, glm::vec2 cross, std::span<const glm::vec2> heads, float radius) {
    const float length = glm::length(step);
    if (length <= 0.0f || radius <= 0.0f) return step;
    const glm::vec2 along = step / length;
    const glm::vec2* nearest = nullptr;
    float nearestDistance = radius;
    for (const glm::vec2& head : heads) {
        const float distance = glm::distance(head, cross);
        // A head the finger moves away from is one the player means to leave.
        if (distance <= nearestDistance && glm::dot(head - cross, along) >= 0.0f) {
            nearest = &head;
            nearestDistance = distance;
        }
    }
    if (!nearest) return step;
    const float closeness = 1.0f - nearestDistance / radius;  // 0 at the edge, 1 on the head
    const glm::vec2 toHead = *nearest - cross;
    glm::vec2 sideways = toHead - glm::dot(toHead, along) * along;
    // Never pulled past the line through the head.
    const float pull = kBend * length * closeness;
    if (glm::length(sideways) > pull) sideways *= pull / glm::length(sideways);
    const glm::vec2 bent = step + sideways;
    return glm::normalize(bent) * length * (1.0f - kSlowdown * closeness);
}

glm::vec2 AimAssist::Adjust(glm::vec2 step, glm::vec2 cross, const engine::Camera& view, float radius) {
    onScreen.clear();
    for (const CollisionController* head : CollisionController::Heads()) {
        const glm::vec3 at = view.WorldToScreenPoint(head->GetTransform().GetPosition());
        if (at.z > 0.0f) onScreen.emplace_back(at.x, at.y);  // in front of the camera
    }
    return Adjust(step, cross, onScreen, radius);
}
