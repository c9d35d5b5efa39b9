/*
 * Each frame turns the citizen's place on the screen into a direction from the middle, then sets
 * the arrow on the rim along it, or hides the arrow when there is no direction.
 */
#include "game/player/ScopeGuide.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/ui/UiLayout.h"
#include "game/world/RelativeMotion.h"

namespace {

constexpr glm::vec3 kChest{0.0f, 1.0f, 0.0f};  // above a citizen's feet, where the eye looks for them

}  // namespace

void ScopeGuide::Reflect(engine::Type<ScopeGuide>& type) {
    type.Field("scope", &ScopeGuide::scope)
        .Field("spawner", &ScopeGuide::spawner)
        .Field("arrow", &ScopeGuide::arrow)
        .Field("rim", &ScopeGuide::rim);
}

void ScopeGuide::Start() { canvas = GetComponentInParent<engine::Canvas>(); }

void ScopeGuide::LateUpdate() {
    if (!arrow) return;
    const std::optional<glm::vec2> towards = TowardsCitizen();
    arrow->GetGameObject().SetActive(towards.has_value());
    if (!towards) return;
    arrow->anchoredPosition = *towards * rim;
    // Straight up, (0, 1), gives 90 degrees.
    arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(towards->y, towards->x))});
}

std::optional<glm::vec2> ScopeGuide::TowardsCitizen() const {
    const RelativeMotion* group = spawner ? spawner->ShownZone() : nullptr;
    // The canvas is looked up once in Start; if none was found, the arrow stays hidden.
    if (!group || group->Decided() || !group->cityzen || !scope || !canvas) return std::nullopt;
    const glm::vec3 at = scope->WorldToScreenPoint(group->cityzen->GetTransform().GetPosition() + kChest);
    const glm::vec2 screen = engine::UiLayout::ScreenSize();
    // Pixels become canvas units to match rim: at a scale of 2, 900 pixels right of the middle
    // give 450, past a rim of 420.
    glm::vec2 offset = (glm::vec2(at) - screen * 0.5f) / canvas->ScaleFactor(screen);
    if (at.z <= 0.0f) {
        offset = -offset;  // behind the view, where the projection comes out mirrored
    } else if (glm::length(offset) <= rim) {
        return std::nullopt;
    }
    // Normalizing a zero offset would divide by zero.
    if (glm::length(offset) < 1e-3f) return glm::vec2(0.0f, -1.0f);  // straight behind: any way round will do
    return glm::normalize(offset);
}
