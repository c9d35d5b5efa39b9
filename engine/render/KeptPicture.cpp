/*
 * Keeps a copy of the window's pixels in an offscreen framebuffer. Keep copies the window into it
 * and Show copies it back, both through Blit, where framebuffer 0 stands for the window.
 */
#include "engine/render/KeptPicture.h"

namespace engine {

namespace {
void Blit(GLuint from, GLuint to, glm::ivec2 size) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
}  // namespace

KeptPicture::~KeptPicture() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
}

void KeptPicture::Keep(int width, int height) {
    const glm::ivec2 wanted(width, height);
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
    }
    // Storage is reallocated only on a change of size; Forget leaves it alone, so the next Keep of
    // that size reuses it.
    if (storage != wanted) {
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        storage = wanted;
    }
    Blit(0, framebuffer, wanted);
    size = wanted;
}

bool KeptPicture::Show(int width, int height) const {
    // After Forget the size is 0×0, which a 0×0 request would equal, hence the separate test for
    // positive sides.
    if (size != glm::ivec2(width, height) || size.x <= 0 || size.y <= 0) return false;
    Blit(framebuffer, 0, size);
    return true;
}

}  // namespace engine
