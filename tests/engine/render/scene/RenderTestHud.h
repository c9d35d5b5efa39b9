#pragma once

namespace render_test {

// A phone HUD over the street: a score label, a filled health bar, a button with its caption and
// the frame-rate overlay, on a canvas of the 1080x1920 reference.
void BuildHud();

}  // namespace render_test
