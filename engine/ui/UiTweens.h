#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace engine {

// Tweens of UI values: a label's text (revealed as it goes) and a graphic's colour.
Tween TweenLabelText(Label& label, std::string end, float duration, TextOptions options = {});
Tween TweenColor(Graphic& graphic, Color end, float duration);

}  // namespace engine
