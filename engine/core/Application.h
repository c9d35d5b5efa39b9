#pragma once

namespace engine {

// Settings of the running application.
struct Application {
    static inline int targetFrameRate = -1;  // frames per second the window backend caps at; -1: no cap
    static inline bool quitRequested = false;
    // Whether the window fills the screen; the window backend follows changes at the next frame.
    static inline bool fullscreen = false;
    static void Quit() { quitRequested = true; }
};

}  // namespace engine
