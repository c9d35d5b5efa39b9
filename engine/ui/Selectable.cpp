/*
 * Finds the graphic that stands for a control and tints it by the control's state, leaving the
 * graphic's own colour alone.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::Reflect(Type<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

Graphic* Selectable::TargetGraphic() const { return targetGraphic ? targetGraphic.Get() : GetComponent<Graphic>(); }

void Selectable::ShowState(bool pressed) {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    // Disabled goes before pressed. The tint is written on each call, so values set elsewhere do
    // not last.
    graphic->tint = !interactable ? disabledColor : pressed ? pressedColor : normalColor;
}

}  // namespace engine
