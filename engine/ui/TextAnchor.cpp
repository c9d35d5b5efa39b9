/*
 * Converts the nine anchors into fractions, places blocks with them and registers their names for
 * data.
 */
#include "engine/ui/TextAnchor.h"

#include "engine/reflect/Codec.h"

namespace engine {

glm::vec2 AnchorFraction(TextAnchor anchor) {
    // Relies on the enum's order, three to a row from the top: MiddleRight is 5, so x is 2 * 0.5 =
    // 1 and y is 1 - 1 * 0.5 = 0.5.
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

UiRect PlaceInside(const UiRect& area, glm::vec2 size, TextAnchor anchor) {
    // A block larger than the area sticks out by the same fractions: 140 wide, centred in 100,
    // starts at -20.
    glm::vec2 min = area.min + (area.Size() - size) * AnchorFraction(anchor);
    return {min, min + size};
}

void RegisterTextAnchorNames() {
    RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace engine
