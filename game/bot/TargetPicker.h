#pragma once

#include <optional>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

class SniperCameraMove;

// What the bot shoots at next: a point on a live enemy that a player could see, and the enemy.
struct BotTarget {
    glm::vec3 point{0.0f};
    engine::Ref<engine::Component> owner;  // the enemy's own component, to follow it from frame to frame
    float distance = 0.0f;                  // from the gun
    float radius = 0.0f;  // a small, quick part to lead the shot at, this near; 0: a body to aim straight at
};

// Chooses targets as a player reads the screen. Reads only the per-type lists of live components
// (hit boxes, cars, the boss, citizens), never the whole scene.
class TargetPicker {
public:
    // For the gunner at `gun`, seen through `view`: the most pressing enemy on the screen and in
    // the clear along the shot ray against `mask`. Marauders in throwing range come first (a
    // burning bottle costs the truck several hits), then cars (their gunners wear the truck down),
    // then the zombies that eat citizens, then the rest, the nearest first; the boss in its game.
    // Riders are left to their cars, and the `ignored` enemies alone.
    using Ignored = std::span<const engine::Component* const>;
    static std::optional<BotTarget> ForGunner(const engine::Camera& view, glm::vec3 gun, engine::LayerMask mask,
                                              const Ignored& ignored = {});
    // For the rifle scope: the head of the zombie nearest to a live citizen, within the scope's
    // bounds and not behind a citizen.
    static std::optional<BotTarget> ForScope(const SniperCameraMove& scope);

private:
    static constexpr int kTries = 4;  // candidates looked at along the ray before giving up for a frame
};
