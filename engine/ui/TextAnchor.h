#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

// Where a block sits inside an area: text in its rectangle, children in a layout group.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The anchor as a fraction of the free space: x 0 left … 1 right, y 0 bottom … 1 top.
glm::vec2 AnchorFraction(TextAnchor anchor);

// The rectangle of a block of `size` placed inside `area` at `anchor`.
UiRect PlaceInside(const UiRect& area, glm::vec2 size, TextAnchor anchor);

void RegisterTextAnchorNames();

}  // namespace engine
