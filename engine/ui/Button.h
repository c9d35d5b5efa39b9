#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    static void Reflect(Type<Button>& type);

    // Fires onClick unless the button is not interactable.
    void Click() override;

    UiEvent<> onClick;
};

}  // namespace engine
