#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The portrait screen the UI is designed for. Canvases scale from it to the real screen, and the
// pointer's motion axes count in its units, so that one gesture moves the same share of any
// screen, whatever its size or pixel density.
struct ReferenceCanvas {
    static inline const glm::vec2 size{1080.0f, 1920.0f};
    // Half by the width and half by the height: a screen of another shape keeps the UI's area.
    static constexpr float matchWidthOrHeight = 0.5f;

    // Screen pixels per unit of a canvas designed at `reference` on a screen of `screenSize`,
    // matching the width (0), the height (1) or a blend of the two; 1 for an empty size.
    static float ScaleFactor(glm::vec2 screenSize, glm::vec2 reference = size, float match = matchWidthOrHeight);
    // The same for the screen the engine runs on (Screen).
    static float ScreenScaleFactor();
};

}  // namespace engine
