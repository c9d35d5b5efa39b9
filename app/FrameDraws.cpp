/*
 * Turns the renderer's and the UI overlay's counters into one record of a frame's draw calls,
 * keeps the busiest record seen, and words it for a report.
 */
#include "app/FrameDraws.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiOverlay.h"

namespace horde {

FrameDraws FrameDraws::Last(const engine::Engine& engine) {
    FrameDraws frame;
    const auto* render = engine.GetSystem<engine::RenderSystem>();
    if (!render || !render->HasRenderer()) return frame;
    const engine::RenderStats& stats = render->Stats();
    const auto* overlay = engine.GetSystem<engine::UiOverlay>();
    frame.shadows = stats.shadowDrawCalls;
    frame.lines = stats.lineDrawCalls;
    frame.particles = stats.particleDrawCalls;
    // The renderer's count includes the three kinds counted apart, so meshes are the rest: 108
    // calls with 31 shadow, 4 line and 3 particle calls leave 70.
    frame.meshes = stats.drawCalls - stats.shadowDrawCalls - stats.lineDrawCalls - stats.particleDrawCalls;
    frame.ui = overlay ? overlay->DrawCalls() : 0;
    frame.total = stats.drawCalls + frame.ui;
    frame.seconds = engine::Time::time;
    return frame;
}

void FrameDraws::KeepMost(const FrameDraws& frame) {
    // On a tie the earlier frame stays. The default total of -1 loses even to a frame of 0 draws.
    if (frame.total > total) *this = frame;
}

std::string FrameDraws::Describe() const {
    if (total < 0) return "no frame drawn";
    return fmt::format("{} draws at {:.1f} s (shadows {}, meshes {}, lines {}, particles {}, UI {})", total, seconds, shadows,
                       meshes, lines, particles, ui);
}

}  // namespace horde
