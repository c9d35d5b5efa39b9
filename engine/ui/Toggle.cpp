/*
 * Click and outside callers share one path, SetIsOn, which ignores an unchanged value; otherwise
 * it stores the state, updates the check graphic and only then fires the event.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Reflect(Type<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("checkmark", &Toggle::checkmark)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::Click() {
    if (interactable) SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    ShowCheck();
    onValueChanged.Invoke(GetName(), isOn);
}

void Toggle::ShowCheck() {
    if (checkmark) checkmark->SetActive(isOn);
}

}  // namespace engine
