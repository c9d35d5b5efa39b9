#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Label.h"

namespace engine {

// Shows "ms / fps" of the real frame time, smoothed so the figures can be read, in a label over
// the game. It lifts the frame-rate cap to 300 so the figures show what the game can do;
// F3 shows or hides the label, in this scene and every later one.
class FrameRateOverlay : public Behaviour {
public:
    static void Reflect(Type<FrameRateOverlay>& type);

    void Awake() override;
    void Update() override;

    float SmoothedFrameTime() const { return smoothedFrameTime; }

    Ref<Label> label;        // null: the label on this object
    float smoothing = 0.1f;  // share of each new frame in the smoothed time

    static constexpr int targetFrameRate = 300;
    // Whether F3 last showed or hid the figures, which every later scene's overlay follows; none
    // until F3 is pressed, and each overlay starts as its scene sets it up.
    static inline std::optional<bool> shown;

private:
    float smoothedFrameTime = 0.0f;
};

}  // namespace engine
