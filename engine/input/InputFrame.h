#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// What one input sample saw of the primary pointer and the keyboard.
struct InputFrame {
    bool held = false;
    bool pressed = false;   // went down since the last sample (a tap inside one frame sets both)
    bool released = false;  // came up since the last sample
    glm::vec2 position{0.0f};  // pixels from the bottom-left of the screen
    glm::vec2 motion{0.0f};    // pixels moved since the last sample, +y up
    std::vector<std::string> keysPressed;  // key names as SDL spells them ("F3", "Space")
};

}  // namespace engine
