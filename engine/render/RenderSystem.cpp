/*
 * Passes the frame to an attached GL renderer at the stored drawable size, which Attach and Resize
 * also publish through Screen; with none attached, Render does nothing.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Backdrop.h"

namespace engine {

// Defined here because destroying the unique_ptr needs the complete GlRenderer, which the header
// only declares.
RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

void RenderSystem::Attach(std::unique_ptr<GlRenderer> attached, int drawableWidth, int drawableHeight) {
    renderer = std::move(attached);
    Resize(drawableWidth, drawableHeight);
}

void RenderSystem::Detach() { renderer.reset(); }

void RenderSystem::Resize(int drawableWidth, int drawableHeight) {
    width = drawableWidth;
    height = drawableHeight;
    Screen::width = width;
    Screen::height = height;
}

void RenderSystem::Render() {
    if (renderer) renderer->DrawFrame(width, height, Backdrop::AnyShown());
}

const RenderStats& RenderSystem::Stats() const {
    static const RenderStats none;
    return renderer ? renderer->Stats() : none;
}

}  // namespace engine
