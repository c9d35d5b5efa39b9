#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/ReferenceCanvas.h"
#include "engine/reflect/Type.h"

namespace engine {

// How a canvas scales its reference resolution to the screen.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // by the width, the height or a blend of the two (matchWidthOrHeight)
    Expand,              // by whichever of the two is shorter, so the whole design shows on any screen
};

// The root of a screen-space UI. Its children are laid out in reference units: a design made
// for the reference resolution scales to any screen, matching its width, its height or a blend, or
// expanding the canvas beyond the design on the screen's longer side (a portrait design in a
// landscape window keeps its height and gains width).
class Canvas : public Component {
public:
    static void Reflect(Type<Canvas>& type);

    // Screen pixels per reference unit on a screen of that size.
    float ScaleFactor(glm::vec2 screenSize) const;

    glm::vec2 referenceResolution = ReferenceCanvas::size;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: match the width, 1: the height; blended in log space
    int sortOrder = 0;                // canvases with a higher order draw later, in front
};

void RegisterScreenMatchModeNames();

}  // namespace engine
