#pragma once

#include "engine/services/Haptics.h"

namespace engine {

// Plays haptic patterns as the phone's vibration (the page's navigator.vibrate): a short pulse for
// a tap, longer ones for weight. Where the browser cannot vibrate, requests are only recorded.
class BrowserHaptics : public Haptics {
protected:
    bool Perform(HapticType type, bool vibrationFallback) override;
};

}  // namespace engine
