/*
 * Resolves anchors, pivot and offsets against a parent rectangle into the element's pivot position
 * and size.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::Reflect(Type<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform::Placement RectTransform::Place(const UiRect& parentRect) const {
    const glm::vec2 regionMin = parentRect.At(anchorMin);
    const glm::vec2 regionSize = parentRect.At(anchorMax) - regionMin;
    // With anchors 0 to 1 in a parent 200 wide, sizeDelta -20 and pivot 0.5, the width is 180 and
    // the pivot sits at 100.
    return {regionMin + regionSize * pivot + anchoredPosition, regionSize + sizeDelta};
}

}  // namespace engine
