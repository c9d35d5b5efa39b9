#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

namespace engine {

// On a camera: drops of water on the lens that blur what is behind them and dry up.
// Enabled is its switch; a switched-off effect keeps its drops for when it comes back.
class WaterDropsEffect : public Behaviour {
public:
    static void Reflect(Type<WaterDropsEffect>& type);

    struct Drop {
        glm::vec2 screenPoint;  // pixels from the bottom-left
        float size;             // radius in pixels
        float duration;         // seconds of game time from landing to gone
        double landedAt;
    };
    static constexpr int kMaxDrops = 16;  // the oldest drop gives way to a new one

    void AddDrop(const glm::vec2& screenPoint, float duration, float size);
    void ClearDrops() { drops.clear(); }
    void Update() override;

    const std::vector<Drop>& GetDrops() const { return drops; }
    // 1 when it lands, fading to 0 when it is gone.
    static float Wetness(const Drop& drop);

private:
    std::vector<Drop> drops;
};

}  // namespace engine
