/*
 * Names haptic types and records requests; Play calls the backend's Perform first, because the
 * stored request includes its result.
 */
#include "engine/services/Haptics.h"

#include "engine/core/Time.h"

namespace engine {

const char* HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection: return "selection";
        case HapticType::Light: return "light";
        case HapticType::Medium: return "medium";
        case HapticType::Heavy: return "heavy";
        case HapticType::Warning: return "warning";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

void Haptics::Play(HapticType type, bool vibrationFallback) {
    bool performed = Perform(type, vibrationFallback);
    requests.push_back({type, vibrationFallback, Time::realtimeSinceStartup, performed});
}

}  // namespace engine
