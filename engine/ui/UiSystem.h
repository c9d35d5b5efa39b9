#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNode.h"

namespace engine {

// Runs the UI in the frame: after the input sample it turns presses and releases of the pointer
// into clicks and shows each control's state; the renderer asks it for the draw list.
// Add it after the InputSystem, so that it sees this frame's sample.
class UiSystem : public System {
public:
    void SampleInput() override;

    // The UI of the active scene for the device's screen, back to front.
    const DrawList& BuildDrawList();
    const DrawList& LastDrawList() const { return drawList; }

private:
    Selectable* ControlAt(const std::vector<UiNode>& nodes, glm::vec2 screenPoint) const;

    Ref<Selectable> pressed;
    DrawList drawList;
};

}  // namespace engine
