#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/System.h"

namespace engine {

class UiPainter;

// Draws the UI over the 3D scene at the render point of the frame. Add it after the
// RenderSystem, whose pass clears the frame, and after the UiSystem it asks for the draw list.
// While the RenderSystem has no renderer (headless, or between windows) it draws nothing and
// touches no GL; its GL objects are made in the first frame a renderer is attached and made
// again when a new window brings a new context.
class UiOverlay : public System {
public:
    UiOverlay();
    ~UiOverlay() override;

    void Render() override;

    // Of the last frame drawn: one draw call per run of items that share a texture.
    int DrawCalls() const;
    std::size_t CachedTextures() const;

private:
    bool ReadyToPaint();

    std::unique_ptr<UiPainter> painter;
    bool failed = false;  // the program did not build: said once, then the UI stays undrawn
};

}  // namespace engine
