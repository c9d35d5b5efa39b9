#pragma once

#include <glm/vec2.hpp>

#include "engine/render/Gl.h"

namespace engine {

// A copy of the window's picture, kept to be shown again instead of drawing it anew. Needs a
// current GL context for its whole life.
class KeptPicture {
public:
    KeptPicture() = default;
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Copies the window's framebuffer, width × height pixels from its bottom-left.
    void Keep(int width, int height);
    // Puts the kept picture back into the window's framebuffer; false, doing nothing, when none
    // of that size is kept.
    bool Show(int width, int height) const;
    void Forget() { size = {0, 0}; }

private:
    GLuint framebuffer = 0, colour = 0;
    glm::ivec2 size{0, 0};     // of the kept picture; 0 when none is kept
    glm::ivec2 storage{0, 0};  // of the colour buffer
};

}  // namespace engine
