/*
 * Reports the UI as a section of the state dump. The registered function lays out the active scene
 * afresh whenever it is called and walks the nodes in back-to-front order, so later entries lie
 * over earlier ones. Each node is checked for a label, an image and a control, and every one that
 * shows adds its own entry with path, kind and screen bounds.
 */
#include "engine/ui/UiDumpSection.h"

#include <array>
#include <optional>

#include "engine/assets/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/sim/StateDump.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

// The screen's axis-aligned bounds of a rectangle in the node's space, turned or scaled as it is.
Json ScreenBounds(const UiNode& node, const UiRect& local) {
    // All four corners are needed once the element is turned. A 2 by 2 square about the origin,
    // turned 45 degrees, spans about 2.83 each way, yet its min and max corners alone would give a
    // width of zero.
    const std::array<glm::vec2, 4> corners = {node.ToScreen(local.min), node.ToScreen(local.max),
                                              node.ToScreen({local.min.x, local.max.y}), node.ToScreen({local.max.x, local.min.y})};
    // Starting from a real corner keeps the bounds tight; starting from zero would stretch them to
    // the screen's origin.
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2 corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return Json::array({FloatJson(low.x), FloatJson(low.y), FloatJson(high.x), FloatJson(high.y)});
}

bool Shown(const Graphic& graphic) { return graphic.IsActiveAndEnabled() && graphic.DrawColor().a > 0.0f; }

// A text shows when its label is on, has letters and is not wholly transparent.
std::optional<UiRect> ShownText(Label& label, const UiNode& node) {
    // These checks come before TextRect, which may render, so a hidden label costs no rasterizing
    // here.
    if (!Shown(label) || label.PlainText().empty()) return std::nullopt;
    return label.TextRect(node);
}

bool ShownControl(const Selectable& control) {
    if (!control.IsActiveAndEnabled()) return false;
    const Graphic* graphic = control.TargetGraphic();
    // A control without a target graphic still counts as shown, since it has no colour that could
    // make it transparent.
    return !graphic || Shown(*graphic);
}

Json Element(const UiNode& node, const char* kind, const UiRect& local) {
    return {{"path", ObjectPath::Of(*node.object)}, {"kind", kind}, {"rect", ScreenBounds(node, local)}};
}
}  // namespace

void AddUiDumpSection() {
    StateDump::AddSection("ui", [] {
        // Without a current engine there is no scene to lay out, so the section is an empty object
        // with neither screen nor elements.
        if (!Engine::HasCurrent()) return Json::object();
        const glm::vec2 screen = UiLayout::ScreenSize();
        Json elements = Json::array();
        for (const UiNode& node : UiLayout::LayOut(ActiveScene(), screen)) {
            // The three checks are independent: an object with both an image and a control gives
            // two entries with the same path, told apart by kind. Text uses the rectangle of its
            // letters, the other two the node's whole rectangle.
            if (Label* label = node.object->GetComponent<Label>())
                if (const std::optional<UiRect> text = ShownText(*label, node)) elements.push_back(Element(node, "text", *text));
            if (const Image* image = node.object->GetComponent<Image>(); image && Shown(*image)) {
                Json element = Element(node, "image", node.rect);
                element["plain"] = image->sprite.empty();
                element["alpha"] = FloatJson(image->DrawColor().a);
                elements.push_back(std::move(element));
            }
            if (const Selectable* control = node.object->GetComponent<Selectable>(); control && ShownControl(*control))
                elements.push_back(Element(node, "control", node.rect));
        }
        return Json{{"screen", Json::array({FloatJson(screen.x), FloatJson(screen.y)})}, {"elements", elements}};
    });
}

}  // namespace engine
