/*
 * Invokes onClick with the object's name, and exposes Click to calls by name.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Reflect(Type<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::onClick).Method("Click", &Button::Click);
}

void Button::Click() {
    if (interactable) onClick.Invoke(GetName());
}

}  // namespace engine
