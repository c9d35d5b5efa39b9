/*
 * Computes rectangles for the children of rows, columns and grids. Both Arrange methods first
 * measure the block that all children form, then place it in the padded area by childAlignment,
 * and last walk the children in order from the block's top or left. They only return rectangles
 * and change no state.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void LayoutGroup::Reflect(Type<LayoutGroup>& type) {
    type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void LinearLayoutGroup::Reflect(Type<LinearLayoutGroup>& type) {
    type.Base<LayoutGroup>().Field("spacing", &LinearLayoutGroup::spacing);
}

void GridLayoutGroup::Reflect(Type<GridLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columns", &GridLayoutGroup::columns);
}

// The children form one block, aligned in the padded area; across the line each child is
// aligned on its own.
std::vector<UiRect> LinearLayoutGroup::Arrange(const UiRect& parent, const std::vector<glm::vec2>& childSizes) const {
    const int along = horizontal ? 0 : 1, across = 1 - along;
    glm::vec2 block(0.0f);
    for (glm::vec2 size : childSizes) {
        block[along] += size[along];
        block[across] = std::max(block[across], size[across]);
    }
    // There is one gap fewer than children. The max keeps an empty list from wrapping the unsigned
    // subtraction.
    block[along] += spacing * static_cast<float>(std::max<std::size_t>(childSizes.size(), 1) - 1);
    const UiRect area = Inner(parent);
    const UiRect placed = PlaceInside(area, block, childAlignment);
    const glm::vec2 fraction = AnchorFraction(childAlignment);

    std::vector<UiRect> rects;
    float cursor = horizontal ? placed.min.x : placed.max.y;
    for (glm::vec2 size : childSizes) {
        glm::vec2 min;
        // A child narrower than the block gets its share of the spare room: 40 in a block of 100,
        // centred, starts 30 in.
        min[across] = placed.min[across] + (block[across] - size[across]) * fraction[across];
        // y points up, so a column's cursor is the top edge of the next child and moves down.
        min[along] = horizontal ? cursor : cursor - size.y;
        rects.push_back({min, min + size});
        cursor += horizontal ? size.x + spacing : -(size.y + spacing);
    }
    return rects;
}

std::vector<UiRect> GridLayoutGroup::Arrange(const UiRect& parent, const std::vector<glm::vec2>& childSizes) const {
    const UiRect area = Inner(parent);
    const int count = static_cast<int>(childSizes.size());
    int perRow = columns;
    if (perRow <= 0) {
        const float step = cellSize.x + spacing.x;
        // n cells have n - 1 gaps, so one gap is added to the width first: 320 wide with cells of
        // 100 and gaps of 10 gives 330 / 110 = 3.
        perRow = step > 0 ? static_cast<int>(std::floor((area.Size().x + spacing.x) / step)) : count;
    }
    // At least 1, since it divides below; at most the child count, so that unused columns do not
    // widen the block that is aligned.
    perRow = std::clamp(perRow, 1, std::max(count, 1));
    // Rounds up: 7 children at 3 per row take 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const glm::vec2 block{perRow * cellSize.x + (perRow - 1) * spacing.x, rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
    const UiRect placed = PlaceInside(area, block, childAlignment);

    std::vector<UiRect> rects;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 min{placed.min.x + static_cast<float>(i % perRow) * (cellSize.x + spacing.x),
                            placed.max.y - static_cast<float>(i / perRow + 1) * cellSize.y -
                                static_cast<float>(i / perRow) * spacing.y};
        rects.push_back({min, min + cellSize});
    }
    return rects;
}

}  // namespace engine
