#pragma once

#include "engine/services/Haptics.h"

struct _SDL_GameController;

namespace engine {

// Plays haptic patterns as rumble on the first connected game controller. Headless, or while
// SDL's controller subsystem is not running, requests are only recorded.
class ControllerHaptics : public Haptics {
public:
    ControllerHaptics() = default;
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

protected:
    bool Perform(HapticType type, bool vibrationFallback) override;

private:
    _SDL_GameController* OpenController();

    _SDL_GameController* controller = nullptr;
};

}  // namespace engine
