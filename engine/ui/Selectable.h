#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A control the pointer can click: a press and a release on it while it is interactable.
// It tints its target graphic to show whether it is pressed or disabled.
class Selectable : public Behaviour {
public:
    static void Reflect(Type<Selectable>& type);

    virtual void Click() = 0;
    // Called by the UI every frame.
    void ShowState(bool pressed);
    Graphic* TargetGraphic() const;

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
