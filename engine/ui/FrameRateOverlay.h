#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Label.h"

namespace engine {

// Shows "ms / fps" of the real frame time, smoothed so the figures can be read, in a label over
// the game. It lifts the frame-rate cap to 300 so the figures show what the game can do;
// F3 shows or hides the label.
class FrameRateOverlay : public Behaviour {
public:
    static void Reflect(Type<FrameRateOverlay>& type);

    void Awake() override;
    void Update() override;

    float SmoothedFrameTime() const { return smoothedFrameTime; }

    Ref<Label> label;        // null: the label on this object
    float smoothing = 0.1f;  // share of each new frame in the smoothed time

    static constexpr int targetFrameRate = 300;

private:
    float smoothedFrameTime = 0.0f;
};

}  // namespace engine
