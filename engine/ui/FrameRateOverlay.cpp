/*
 * Smooths the unscaled frame time and writes it to a label, whose visibility follows one choice
 * shared by all overlays.
 */
#include "engine/ui/FrameRateOverlay.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void FrameRateOverlay::Reflect(Type<FrameRateOverlay>& type) {
    type.Field("label", &FrameRateOverlay::label).Field("smoothing", &FrameRateOverlay::smoothing);
}

void FrameRateOverlay::Awake() { Application::targetFrameRate = targetFrameRate; }

void FrameRateOverlay::Update() {
    const float frameTime = Time::unscaledDeltaTime;
    // Zero means no frame measured yet, so the first is taken whole; then, at smoothing 0.1, 20 ms
    // followed by 30 ms gives 21 ms.
    smoothedFrameTime = smoothedFrameTime <= 0.0f ? frameTime : smoothedFrameTime + (frameTime - smoothedFrameTime) * smoothing;

    Label* figures = label ? label.Get() : GetComponent<Label>();
    if (!figures) return;
    // Flips the label's present state, since the shared choice is empty until the first press.
    if (Input::KeyPressed("F3")) shown = !figures->IsEnabled();
    if (shown && figures->IsEnabled() != *shown) figures->SetEnabled(*shown);
    // A hidden label is not written to: each new text is laid out again.
    if (figures->IsEnabled() && smoothedFrameTime > 0.0f)
        figures->text = fmt::format("{:.1f} ms / {:.0f} fps", smoothedFrameTime * 1000.0f, 1.0f / smoothedFrameTime);
}

}  // namespace engine
