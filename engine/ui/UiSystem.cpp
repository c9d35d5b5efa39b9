/*
 * Each input sample that has a press or release lays the UI out afresh and finds the control under
 * the pointer. The press is remembered in a Ref until the release, which clicks only if both fall
 * on the same control. Drawing runs its own layout and refills one reused list.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// The click goes to the control on or above the frontmost element hit, as with a label on a
// button; an element in front of a control shields it.
Selectable* UiSystem::ControlAt(const std::vector<UiNode>& nodes, glm::vec2 screenPoint) const {
    const std::vector<GameObject*> hits = RaycastUI(nodes, screenPoint);
    if (hits.empty()) return nullptr;
    Selectable* control = hits.front()->GetComponentInParent<Selectable>();
    return control && control->IsActiveAndEnabled() ? control : nullptr;
}

void UiSystem::SampleInput() {
    if (!Engine::HasCurrent()) return;
    const InputFrame& input = Input::UiFrame();
    if (input.pressed || input.released) {
        const std::vector<UiNode> nodes = UiLayout::LayOut(ActiveScene(), UiLayout::ScreenSize());
        Selectable* under = ControlAt(nodes, input.position);
        // A press on empty space stores null, so sliding onto a control before releasing doesn't
        // click it.
        if (input.pressed) pressed = under;
        if (input.released) {
            Selectable* released = pressed.Get();
            pressed = nullptr;
            // A press and release in one sample still click, since both use the same control.
            if (released && released == under && released->interactable) released->Click();
        }
    }
    // Read after the release has cleared it, so a control just clicked is shown as not held.
    const Selectable* held = input.held ? pressed.Get() : nullptr;
    ForEachObjectOfType<Selectable>([held](Selectable& control) { control.ShowState(&control == held); });
}

const DrawList& UiSystem::BuildDrawList() {
    drawList.clear();
    for (const UiNode& node : UiLayout::LayOut(ActiveScene(), UiLayout::ScreenSize()))
        for (Graphic* graphic : node.object->GetComponents<Graphic>())
            if (graphic->IsActiveAndEnabled()) graphic->Draw(node, drawList);
    return drawList;
}

}  // namespace engine
