/*
 * Turns an image element into a single draw item. The simple type becomes one quad over the whole
 * rectangle, while the filled type adds only the triangles of its visible part. An item with no
 * triangles is dropped.
 */
#include "engine/ui/Image.h"

#include "engine/assets/AssetFaults.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {

void Image::Reflect(Type<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount);
}

void Image::Draw(const UiNode& node, DrawList& out) {
    DrawItem item{{}, DrawColor(), SpriteBitmap()};
    if (type == ImageType::Simple) {
        AppendQuad(node, node.rect, {{0, 0}, {1, 1}}, item.triangles);
    } else {
        // Each unit point is both a place in the rectangle and the texture coordinate, so a fill
        // crops the sprite instead of squeezing it.
        for (glm::vec2 unit : FillGeometry::Triangles(fillMethod, fillOrigin, fillClockwise, fillAmount))
            item.triangles.push_back({node.ToScreen(node.rect.At(unit)), unit});
    }
    if (!item.triangles.empty()) out.push_back(std::move(item));
}

const std::shared_ptr<const Bitmap>& Image::SpriteBitmap() {
    // Both names start empty, so an image without a sprite never reaches the lookup and its bitmap
    // stays null.
    if (sprite != shownSprite) {
        shownSprite = sprite;
        if (auto fault = SpriteLibrary::Find(sprite, shownBitmap)) AssetFaults::Report(*fault);
    }
    return shownBitmap;
}

}  // namespace engine
