#pragma once

#include "engine/core/Fault.h"

namespace horde {

// Whether the display server that DISPLAY or WAYLAND_DISPLAY names answers. Left to itself, SDL
// falls back to drawing off screen when it does not, and the game would run unseen for ever; so
// the window is kept to a real display server unless SDL_VIDEODRIVER chooses a driver on purpose.
engine::Fault ReachDisplayServer();

}  // namespace horde
