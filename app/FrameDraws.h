#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace horde {

// The draw calls of one drawn frame, split by what made them: the renderer's shadow map, meshes
// (with the sky and the screen effects), lines and particles, and the UI drawn over them.
// Plain data, so a benchmark's process can send it back whole.
struct FrameDraws {
    int total = -1;  // -1: no frame was drawn
    int shadows = 0, meshes = 0, lines = 0, particles = 0, ui = 0;
    double seconds = 0.0;  // game time of the frame

    // The frame the engine drew last; a total of -1 while it has no renderer.
    static FrameDraws Last(const engine::Engine& engine);
    // Keeps `frame` when it drew more.
    void KeepMost(const FrameDraws& frame);
    // "118 draws at 12.3 s (shadows 31, meshes 70, lines 4, particles 3, UI 10)", or "no frame drawn".
    std::string Describe() const;
};

}  // namespace horde
