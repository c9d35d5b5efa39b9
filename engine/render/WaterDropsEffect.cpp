/*
 * Keeps the drops on the lens in landing order and discards each in Update once it has dried.
 */
#include "engine/render/WaterDropsEffect.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void WaterDropsEffect::Reflect(Type<WaterDropsEffect>& type) { type.Method("ClearDrops", &WaterDropsEffect::ClearDrops); }

void WaterDropsEffect::AddDrop(const glm::vec2& screenPoint, float duration, float size) {
    if (duration <= 0.0f || size <= 0.0f) return;
    // New drops join at the back, so the front one landed first.
    if (static_cast<int>(drops.size()) >= kMaxDrops) drops.erase(drops.begin());
    drops.push_back({screenPoint, size, duration, Time::time});
}

void WaterDropsEffect::Update() {
    std::erase_if(drops, [](const Drop& drop) { return Wetness(drop) <= 0.0f; });
}

// Falls linearly: a 4-second drop is at 0.75 after one second. AddDrop refuses durations of zero,
// which would break the division.
float WaterDropsEffect::Wetness(const Drop& drop) {
    return std::clamp(1.0f - static_cast<float>(Time::time - drop.landedAt) / drop.duration, 0.0f, 1.0f);
}

}  // namespace engine
