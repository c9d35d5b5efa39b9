#pragma once

#include <memory>
#include <string>

#include "engine/assets/Bitmap.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

// A sprite (or a plain rectangle without one) stretched over the element's rectangle; filled
// images show only the part that fillAmount gives (health bars, timers, reload rings).
class Image : public Graphic {
public:
    static void Reflect(Type<Image>& type);

    void Draw(const UiNode& node, DrawList& out) override;

    std::string sprite;  // a name in the sprite library; empty draws the plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;

private:
    // Looked up again only when the name changes, so a sprite that cannot be read is reported once.
    const std::shared_ptr<const Bitmap>& SpriteBitmap();

    std::string shownSprite;
    std::shared_ptr<const Bitmap> shownBitmap;
};

}  // namespace engine
