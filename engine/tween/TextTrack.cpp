#include "engine/tween/TextTrack.h"

namespace engine {

TextTrack::TextTrack(Getter<std::string> getter, Setter<std::string> setter, std::string endText, TextOptions textOptions)
    : get(std::move(getter)), set(std::move(setter)), end(std::move(endText)), options(std::move(textOptions)) {}

void TextTrack::Begin(bool relative) {
    // A relative text tween types the end text after the start text.
    const std::string start = get();
    reveal.emplace(start, relative ? start + end : end, options);
}

void TextTrack::Apply(float progress) { set(reveal->At(progress)); }

}  // namespace engine
