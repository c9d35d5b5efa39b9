#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Places the active children of its object instead of their own anchors, keeping their sizes
// (a grid gives them its cell size). The children's transforms still move them from there.
class LayoutGroup : public Behaviour {
public:
    static void Reflect(Type<LayoutGroup>& type);

    // The rectangles, in the parent's own space, of children of the given sizes, in order.
    virtual std::vector<UiRect> Arrange(const UiRect& parent, const std::vector<glm::vec2>& childSizes) const = 0;

    glm::vec4 padding{0.0f};  // left, right, top, bottom
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    UiRect Inner(const UiRect& parent) const {
        return {parent.min + glm::vec2(padding.x, padding.w), parent.max - glm::vec2(padding.y, padding.z)};
    }
};

// A row (horizontal) or a column (vertical) of children, `spacing` apart, first child at the left
// or the top.
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Reflect(Type<LinearLayoutGroup>& type);
    std::vector<UiRect> Arrange(const UiRect& parent, const std::vector<glm::vec2>& childSizes) const override;

    float spacing = 0.0f;

protected:
    explicit LinearLayoutGroup(bool isHorizontal) : horizontal(isHorizontal) {}

private:
    bool horizontal;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
    static void Reflect(Type<HorizontalLayoutGroup>& type) { type.Base<LinearLayoutGroup>(); }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
    static void Reflect(Type<VerticalLayoutGroup>& type) { type.Base<LinearLayoutGroup>(); }
};

// Cells of one size in rows, left to right and top to bottom; as many columns as fit, or a set
// number.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Reflect(Type<GridLayoutGroup>& type);
    std::vector<UiRect> Arrange(const UiRect& parent, const std::vector<glm::vec2>& childSizes) const override;

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    int columns = 0;  // 0: as many as fit the width
};

}  // namespace engine
