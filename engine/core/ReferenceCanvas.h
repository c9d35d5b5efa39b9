#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The portrait screen the UI is designed for. Canvases scale from it to the real screen, and the
// pointer's motion axes count in its units, so that one gesture moves the same share of any
// screen, whatever its size or pixel density.
struct ReferenceCanvas {
    static inline const glm::vec2 size{1080.0f, 1920.0f};

    // Screen pixels per unit of a canvas designed at `reference` on a screen of `screenSize`,
    // matching the width (0), the height (1) or a blend of the two; 1 for an empty size.
    static float ScaleFactor(glm::vec2 screenSize, glm::vec2 reference, float match);
    // The same by the width or the height, whichever is shorter in proportion, so that the whole
    // design shows on any screen: a landscape window matches its height.
    static float FitScaleFactor(glm::vec2 screenSize, glm::vec2 reference = size);
    // The fitting scale for the screen the engine runs on (Screen), as the game's canvases have it.
    static float ScreenScaleFactor();
};

}  // namespace engine
