#pragma once

#include <memory>

#include "engine/core/System.h"
#include "engine/render/RenderStats.h"

namespace engine {

class GlRenderer;

// Draws the active scene at the render point of the frame; while a Backdrop shows, the world
// stands still behind it, drawn once. Without a renderer attached (headless)
// it draws nothing and its statistics stay empty; the scene behaves the same either way.
class RenderSystem : public System {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The window backend attaches a renderer while its GL context lives and detaches it before
    // the context goes.
    void Attach(std::unique_ptr<GlRenderer> renderer, int width, int height);
    void Detach();
    void Resize(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }
    bool HasRenderer() const { return renderer != nullptr; }

    void Render() override;
    const RenderStats& Stats() const;

private:
    std::unique_ptr<GlRenderer> renderer;
    int width = 0;
    int height = 0;
};

}  // namespace engine
