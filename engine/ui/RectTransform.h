#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Where a UI element sits in its parent's rectangle. The anchors mark a region of the parent
// (0–1 of its size); the pivot is the element's own point that anchoredPosition places,
// measured from the anchors' point under the pivot; sizeDelta is the size beyond the anchors'
// region. The object's Transform then moves, turns (about Z) and scales the element about its
// pivot, which is what tweens animate.
class RectTransform : public Component {
public:
    static void Reflect(Type<RectTransform>& type);

    struct Placement {
        glm::vec2 pivotPosition;  // in the parent's own space
        glm::vec2 size;
    };
    Placement Place(const UiRect& parentRect) const;
    // The element's rectangle in its own space, the pivot at the origin.
    UiRect LocalRect(glm::vec2 size) const { return {-pivot * size, (glm::vec2(1.0f) - pivot) * size}; }

    // The rectangle of the last layout, in its own space; for code that sizes things to it.
    const UiRect& Rect() const { return rect; }

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

private:
    friend class UiLayout;
    UiRect rect;
};

}  // namespace engine
