#pragma once

namespace engine {

// The screen the game runs on. The window backend keeps these current; headless runs keep the
// portrait phone screen the UI is designed for.
struct Device {
    static inline int screenWidth = 1080;
    static inline int screenHeight = 1920;
    static inline float dpi = 420.0f;  // pixels per inch

    static void Reset() {
        screenWidth = 1080;
        screenHeight = 1920;
        dpi = 420.0f;
    }
};

}  // namespace engine
