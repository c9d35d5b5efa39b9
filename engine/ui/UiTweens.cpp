/*
 * Builds tweens from a getter, a setter and an end value. The lambdas capture the component by
 * reference, so each read and write goes to the live field.
 */
#include "engine/ui/UiTweens.h"

namespace engine {

Tween TweenLabelText(Label& label, std::string end, float duration, TextOptions options) {
    return Tween::Text(
        label, [&label] { return label.text; }, [&label](const std::string& value) { label.text = value; }, std::move(end),
        duration, options);
}

Tween TweenColor(Graphic& graphic, Color end, float duration) {
    return Tween::To<Color>(
        graphic, [&graphic] { return graphic.color; }, [&graphic](const Color& value) { graphic.color = value; }, end,
        duration);
}

}  // namespace engine
