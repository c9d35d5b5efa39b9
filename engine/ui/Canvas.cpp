/*
 * Turns a screen size into a canvas's scale through ReferenceCanvas, with the match mode choosing
 * which of its two rules applies.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ReferenceCanvas.h"
#include "engine/reflect/Codec.h"

namespace engine {

void Canvas::Reflect(Type<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
}

// A mode added to the enum needs its name added here too.
void RegisterScreenMatchModeNames() {
    RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}});
}

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    // matchWidthOrHeight has no effect in this mode.
    if (screenMatchMode == ScreenMatchMode::Expand) return ReferenceCanvas::FitScaleFactor(screenSize, referenceResolution);
    return ReferenceCanvas::ScaleFactor(screenSize, referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
