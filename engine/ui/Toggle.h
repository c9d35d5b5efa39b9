#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// An on/off switch: a click flips it; every change fires onValueChanged with the new value and
// shows or hides the check graphic.
class Toggle : public Selectable {
public:
    static void Reflect(Type<Toggle>& type);

    void Awake() override { ShowCheck(); }
    void Click() override;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);

    UiEvent<bool> onValueChanged;
    Ref<GameObject> checkmark;  // shown while on

private:
    void ShowCheck();

    bool isOn = false;
};

}  // namespace engine
