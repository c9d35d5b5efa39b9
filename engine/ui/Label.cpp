/*
 * Draws text from a cached bitmap. TextRect gathers everything that affects the pixels into a
 * Look, renders again only if that differs from the last one, and places the result in the node's
 * rectangle. Draw goes through TextRect first, which leaves the bitmap it needs in rendered.
 */
#include "engine/ui/Label.h"

#include <algorithm>

namespace engine {

void Label::Reflect(Type<Label>& type) {
    type.Base<Graphic>()
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("alignment", &Label::alignment)
        .Field("richText", &Label::richText)
        .Field("wordWrap", &Label::wordWrap)
        .Field("outlineWidth", &Label::outlineWidth)
        .Field("outlineColor", &Label::outlineColor);
}

std::string Label::PlainText() const { return richText ? RichText::Strip(text) : text; }

std::shared_ptr<const Bitmap> Label::Render(const Look& look) const {
    const TextStyle base{false, false, look.color, look.fontSize};
    std::vector<TextRun> runs = look.richText ? RichText::Parse(look.text, base) : std::vector<TextRun>{{look.text, base}};
    TextLayoutOptions options{look.pixelsPerUnit, AnchorFraction(look.alignment).x, look.outlineWidth, look.outlineColor,
                              look.wrapWidth};
    return TextRasterizer::Rasterize(runs, options);
}

std::optional<UiRect> Label::TextRect(const UiNode& node) {
    // The width is in screen pixels: 150 units at a scale of 2 wrap at 300. The floor of 1 matters
    // because 0 would turn wrapping off for a very narrow rectangle.
    const int wrapWidth = wordWrap ? std::max(1, static_cast<int>(node.rect.Size().x * node.scaleFactor)) : 0;
    Look look{text, fontSize, color, alignment, richText, outlineWidth, outlineColor, node.scaleFactor, wrapWidth};
    // An empty renderedLook differs from every Look, so the first call renders. A null result is
    // remembered too, so a label with nothing to show is not rasterized again each frame.
    if (look != renderedLook) {
        rendered = Render(look);
        renderedLook = look;
    }
    if (!rendered) return std::nullopt;
    // The bitmap is measured in screen pixels but the rectangle in canvas units, so a bitmap 300
    // pixels wide at a scale of 2 takes up 150 units.
    return PlaceInside(node.rect, glm::vec2(rendered->width, rendered->height) / node.scaleFactor, alignment);
}

// The tint is applied when drawing, so a pressed button's label does not render again.
void Label::Draw(const UiNode& node, DrawList& out) {
    const std::optional<UiRect> placed = TextRect(node);
    if (!placed) return;
    DrawItem item{{}, tint, rendered};
    AppendQuad(node, *placed, {{0, 0}, {1, 1}}, item.triangles);
    out.push_back(std::move(item));
}

}  // namespace engine
