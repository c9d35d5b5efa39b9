#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

// Rich text over the game. The text is rendered once into a bitmap and drawn from there until
// anything that changes its look changes.
class Label : public Graphic {
public:
    static void Reflect(Type<Label>& type);

    void Draw(const UiNode& node, DrawList& out) override;

    // The text as shown, without its tags.
    std::string PlainText() const;
    // Where the text shows when laid out as `node`, in the element's own space (it may overflow the
    // rectangle); nullopt when there is nothing to show. Renders the text if its look changed.
    std::optional<UiRect> TextRect(const UiNode& node);
    // The bitmap of the last draw; null before it or when there is nothing to show.
    const std::shared_ptr<const Bitmap>& Rendered() const { return rendered; }

    std::string text;
    float fontSize = 36.0f;                      // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;  // of the lines and of the text in the rectangle
    bool richText = true;
    bool wordWrap = true;                        // break lines between words to fit the rectangle
    float outlineWidth = 0.0f;                   // canvas units; 0 for none
    Color outlineColor = Color::Black();

private:
    struct Look {
        std::string text;
        float fontSize;
        Color color;
        TextAnchor alignment;
        bool richText;
        float outlineWidth;
        Color outlineColor;
        float pixelsPerUnit;
        int wrapWidth;
        friend bool operator==(const Look&, const Look&) = default;
    };

    std::shared_ptr<const Bitmap> Render(const Look& look) const;

    std::optional<Look> renderedLook;
    std::shared_ptr<const Bitmap> rendered;
};

}  // namespace engine
