/*
 * Builds a small screen layout by hand: one canvas object whose transform is the parent of the
 * score, the health bar, the button and the frame-rate text. Element creates and places an object,
 * Text puts an outlined label on one, and BuildHud chains the two, nesting the fill and the
 * caption inside their own frames. Each call of BuildHud creates a new canvas with its contents.
 */
#include "tests/engine/render/scene/RenderTestHud.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameRateOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace render_test {
namespace {

// An element anchored at `anchor` (0-1 of the canvas), its centre `offset` units from there.
engine::GameObject& Element(const std::string& name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                            glm::vec2 size) {
    engine::GameObject& object = engine::CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors sit on one point, so sizeDelta is the element's own size and does not stretch
    // with the parent.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return object;
}

engine::Label& Text(engine::GameObject& object, const std::string& text, float size, engine::TextAnchor alignment) {
    auto& label = object.AddComponent<engine::Label>();
    label.text = text;
    label.fontSize = size;
    label.alignment = alignment;
    label.outlineWidth = 3;
    return label;
}

}  // namespace

void BuildHud() {
    engine::GameObject& canvas = engine::CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Transform& root = canvas.GetTransform();

    Text(Element("Score", root, {0.5f, 1}, {0, -110}, {700, 120}), "<b>SCORE</b> <color=#FFD23F>1200</color>", 72,
         engine::TextAnchor::MiddleCenter);

    // With its centre 260 from the left edge and a width of 420, the bar starts 50 units in.
    engine::GameObject& bar = Element("Health", root, {0, 1}, {260, -230}, {420, 60});
    auto& frame = bar.AddComponent<engine::Image>();
    frame.sprite = "health_bar";
    // The fill is 400 by 44 inside a frame of 420 by 60, which leaves a rim of 10 units at the
    // ends and 8 above and below.
    auto& fill = Element("Fill", bar.GetTransform(), {0.5f, 0.5f}, {0, 0}, {400, 44}).AddComponent<engine::Image>();
    fill.sprite = "health_bar_fill";
    fill.color = {0.9f, 0.25f, 0.2f, 1};
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillAmount = 0.65f;

    engine::GameObject& button = Element("Next", root, {0.5f, 0}, {0, 260}, {520, 150});
    button.AddComponent<engine::Image>().color = {0.18f, 0.62f, 0.3f, 1};
    button.AddComponent<engine::Button>();
    Text(Element("Caption", button.GetTransform(), {0.5f, 0.5f}, {0, 0}, {520, 150}), "<b>NEXT</b>", 80,
         engine::TextAnchor::MiddleCenter);

    engine::GameObject& overlay = Element("Frame rate", root, {1, 1}, {-210, -60}, {380, 70});
    Text(overlay, "", 40, engine::TextAnchor::MiddleRight);
    overlay.AddComponent<engine::FrameRateOverlay>();
}

}  // namespace render_test
