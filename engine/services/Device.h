#pragma once

#include "engine/core/Screen.h"

namespace engine {

// Figures of the device the game runs on. The screen is the renderer's drawable area, which the
// window backend keeps current (headless, a portrait phone screen), so the UI, the pointer and
// the cameras all count the same pixels.
struct Device {
    static int ScreenWidth() { return Screen::width; }
    static int ScreenHeight() { return Screen::height; }
    static inline float dpi = 420.0f;  // pixels per inch
};

}  // namespace engine
