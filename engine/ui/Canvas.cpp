#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ReferenceCanvas.h"
#include "engine/reflect/Codec.h"

namespace engine {

void Canvas::Reflect(Type<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
}

void RegisterScreenMatchModeNames() {
    RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand}});
}

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    if (screenMatchMode == ScreenMatchMode::Expand) {
        const float byWidth = ReferenceCanvas::ScaleFactor(screenSize, referenceResolution, 0.0f);
        const float byHeight = ReferenceCanvas::ScaleFactor(screenSize, referenceResolution, 1.0f);
        return std::min(byWidth, byHeight);
    }
    return ReferenceCanvas::ScaleFactor(screenSize, referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
