#include "engine/core/ReferenceCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace engine {

// Blending the logarithms keeps a half-way match fair: a screen twice as wide and half as tall
// scales by 1, not by 1.25.
float ReferenceCanvas::ScaleFactor(glm::vec2 screenSize, glm::vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
    const float weight = std::clamp(match, 0.0f, 1.0f);
    const float byWidth = std::log2(screenSize.x / reference.x);
    const float byHeight = std::log2(screenSize.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * weight);
}

float ReferenceCanvas::FitScaleFactor(glm::vec2 screenSize, glm::vec2 reference) {
    return std::min(ScaleFactor(screenSize, reference, 0.0f), ScaleFactor(screenSize, reference, 1.0f));
}

float ReferenceCanvas::ScreenScaleFactor() {
    return FitScaleFactor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
}

}  // namespace engine
