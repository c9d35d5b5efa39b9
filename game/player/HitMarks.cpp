#include "game/player/HitMarks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTweens.h"

namespace {

// A camera axis laid flat on the ground, at full length however steeply the camera looks.
glm::vec3 Level(glm::vec3 axis) {
    const glm::vec3 flat{axis.x, 0.0f, axis.z};
    return glm::length(flat) > 1e-6f ? glm::normalize(flat) : flat;
}

}  // namespace

void HitMarks::Reflect(engine::Type<HitMarks>& type) {
    type.Field("marks", &HitMarks::marks)
        .Field("margin", &HitMarks::margin)
        .Field("fadeSeconds", &HitMarks::fadeSeconds)
        .Field("lastDirection", &HitMarks::lastDirection)
        .Method("Show", &HitMarks::Show);
}

void HitMarks::Start() { canvas = GetComponentInParent<engine::Canvas>(); }

// The ground plane as the camera sees it: its right is the screen's right, its forward the
// screen's up, whatever its pitch.
glm::vec2 HitMarks::ScreenDirection(glm::vec3 from, glm::vec3 cameraRight, glm::vec3 cameraForward) {
    const glm::vec2 onScreen{glm::dot(from, Level(cameraRight)), glm::dot(from, Level(cameraForward))};
    if (glm::length(onScreen) < 1e-4f) return {0.0f, 1.0f};  // from straight above or below: the top will do
    return glm::normalize(onScreen);
}

void HitMarks::Show(glm::vec3 from) {
    const engine::Camera* camera = engine::Camera::Main();
    if (marks.empty() || !camera) return;
    const engine::Transform& view = camera->GetTransform();
    lastDirection = ScreenDirection(from, view.GetRight(), view.GetForward());
    const engine::Ref<engine::Image> mark = marks[next];
    next = (next + 1) % marks.size();
    if (!mark) return;
    auto* place = mark->GetGameObject().GetComponent<engine::RectTransform>();
    if (place) place->anchoredPosition = EdgePoint(lastDirection);
    mark->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(lastDirection.y, lastDirection.x))});
    mark->GetGameObject().SetActive(true);
    engine::Tween::Kill(*mark);
    engine::Color shown = mark->color;
    shown.a = 1.0f;
    mark->color = shown;
    engine::Color gone = shown;
    gone.a = 0.0f;
    engine::TweenColor(*mark, gone, fadeSeconds).SetEase(engine::Ease::InQuad).OnComplete([mark] {
        if (mark) mark->GetGameObject().SetActive(false);
    });
}

// Out from the middle along `direction` until the first edge of the screen, less the margin.
glm::vec2 HitMarks::EdgePoint(glm::vec2 direction) const {
    const glm::vec2 screen = engine::UiLayout::ScreenSize();
    const float scale = canvas ? canvas->ScaleFactor(screen) : 1.0f;
    const glm::vec2 half = glm::max(screen / scale * 0.5f - margin, glm::vec2(0.0f));
    const float inf = std::numeric_limits<float>::infinity();
    const float alongX = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : inf;
    const float alongY = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : inf;
    return direction * std::min(alongX, alongY);
}
