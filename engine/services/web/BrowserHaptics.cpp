#include "engine/services/web/BrowserHaptics.h"

#include <emscripten.h>

namespace engine {

namespace {
int MillisecondsFor(HapticType type) {
    switch (type) {
        case HapticType::Selection: return 10;
        case HapticType::Light: return 20;
        case HapticType::Medium: return 35;
        case HapticType::Heavy: return 60;
        case HapticType::Warning: return 200;
    }
    return 0;
}

// False where there is no vibration, or the browser refuses it (no tap on the page yet).
EM_JS(int, Vibrate, (int milliseconds), {
    return typeof navigator !== 'undefined' && navigator.vibrate && navigator.vibrate(milliseconds) ? 1 : 0;
});
}  // namespace

// The vibration API has no patterns of its own: every request is a plain buzz, so the fallback
// changes nothing here.
bool BrowserHaptics::Perform(HapticType type, bool /*vibrationFallback*/) { return Vibrate(MillisecondsFor(type)) != 0; }

}  // namespace engine
