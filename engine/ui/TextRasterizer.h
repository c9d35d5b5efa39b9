#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Bitmap.h"
#include "engine/core/Color.h"
#include "engine/ui/RichText.h"

namespace engine {

struct TextLayoutOptions {
    float pixelsPerUnit = 1.0f;  // sizes are in canvas units; the bitmap is in screen pixels
    float lineAlignment = 0.0f;  // 0 left, 0.5 centre, 1 right
    float outlineWidth = 0.0f;   // canvas units; 0 for none
    Color outlineColor = Color::Black();
    int wrapWidth = 0;           // pixels a line may take before it breaks between words; 0: no wrapping
};

// Renders styled runs into one bitmap with SDL_ttf: lines split at newlines and, when asked,
// between words; runs of different sizes share a baseline; each line is aligned within the widest.
class TextRasterizer {
public:
    // Null when there is nothing to show.
    static std::shared_ptr<const Bitmap> Rasterize(const std::vector<TextRun>& runs, const TextLayoutOptions& options);
};

}  // namespace engine
