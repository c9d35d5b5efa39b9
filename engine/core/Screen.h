#pragma once

namespace engine {

// The size of the drawable area in pixels. The window backend keeps it current; headless runs
// keep the portrait default, so every camera conversion works without a window.
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
};

}  // namespace engine
