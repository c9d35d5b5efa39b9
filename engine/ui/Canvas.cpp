#include "engine/ui/Canvas.h"

#include "engine/core/ReferenceCanvas.h"

namespace engine {

void Canvas::Reflect(Type<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    return ReferenceCanvas::ScaleFactor(screenSize, referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
