#include "engine/services/ControllerHaptics.h"

#include <SDL.h>

namespace engine {

namespace {
struct Rumble {
    Uint16 low, high;
    Uint32 milliseconds;
};

// Short, sharp pulses on the high-frequency motor for taps; the low motor for weight.
Rumble RumbleFor(HapticType type) {
    switch (type) {
        case HapticType::Selection: return {0, 0x3000, 20};
        case HapticType::Light: return {0x2000, 0x6000, 40};
        case HapticType::Medium: return {0x6000, 0x9000, 60};
        case HapticType::Heavy: return {0xC000, 0xC000, 90};
        case HapticType::Warning: return {0xFFFF, 0x4000, 250};
    }
    return {0, 0, 0};
}
}  // namespace

std::unique_ptr<Haptics> Haptics::CreateDefault() { return std::make_unique<ControllerHaptics>(); }

ControllerHaptics::~ControllerHaptics() {
    if (controller && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(controller);
}

_SDL_GameController* ControllerHaptics::OpenController() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return controller = nullptr;
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    for (int index = 0; index < SDL_NumJoysticks() && !controller; ++index)
        if (SDL_IsGameController(index)) controller = SDL_GameControllerOpen(index);
    return controller;
}

// A controller has no haptic patterns of its own: every request is already a plain rumble,
// so the vibration fallback changes nothing here.
bool ControllerHaptics::Perform(HapticType type, bool /*vibrationFallback*/) {
    _SDL_GameController* target = OpenController();
    if (!target) return false;
    Rumble rumble = RumbleFor(type);
    return SDL_GameControllerRumble(target, rumble.low, rumble.high, rumble.milliseconds) == 0;
}

}  // namespace engine
