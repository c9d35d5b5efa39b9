#pragma once

#include <optional>
#include <string>

#include "engine/tween/TextReveal.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// Writes a TextReveal of the text found at the start into any string setter.
class TextTrack : public TweenTrack {
public:
    TextTrack(Getter<std::string> getter, Setter<std::string> setter, std::string endText, TextOptions textOptions);

    void Begin(bool relative) override;
    void Apply(float progress) override;

private:
    Getter<std::string> get;
    Setter<std::string> set;
    std::string end;
    TextOptions options;
    std::optional<TextReveal> reveal;
};

}  // namespace engine
