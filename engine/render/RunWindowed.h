#pragma once

#include <functional>
#include <string>

#include "engine/render/Window.h"

union SDL_Event;

namespace engine {

class Engine;

struct RunOptions {
    WindowOptions window;
    std::string screenshotPath;  // with screenshotAt: write one PNG there, then stop
    double screenshotAt = -1.0;  // seconds of unscaled game time
    // Above 0: every frame is this many seconds long whatever it took, so that a scripted run
    // shows the same moments as a headless one.
    double fixedFrame = 0.0;
    std::string screenshotFolder = ".";  // where F12 writes its numbered PNGs
    // Sees every event before the loop acts on it: the input backend reads the pointer here.
    std::function<void(const SDL_Event&)> onEvent;
    // Told the state the window reached after each request for full screen or a window (the
    // launch's included), once the display has carried it out or the wait for it has run out.
    std::function<void(bool fullscreen)> onFullscreen;
};

// Opens the window and runs the engine's frames in it until the window is closed, the game
// quits, or the timed screenshot is written. The frame time is measured; targetFrameRate caps it.
// Returns a process exit code: 0, or 1 with the reason logged.
int RunWindowed(Engine& engine, const RunOptions& options);

}  // namespace engine
