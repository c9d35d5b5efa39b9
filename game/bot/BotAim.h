#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The arithmetic of the autoplay bot's hand: which pointer drag moves the gunner's crosshair or the
// rifle scope by a wanted amount, where to aim at a moving target, and when to spend a magazine.
class BotAim {
public:
    // Pointer pixels that move the gunner's crosshair by `crossStep` screen pixels: the crosshair
    // moves by the motion axes × mouseMoveSpeed² × the physics step, in units of the reference
    // canvas.
    static glm::vec2 CrosshairDrag(glm::vec2 crossStep, float mouseMoveSpeed, float fixedStep);

    // World pitch and yaw (degrees, 0 to 360, as the engine reads angles back) of a view from
    // `from` looking at `to`.
    static glm::vec2 LookAngles(glm::vec3 from, glm::vec3 to);
    // Pointer pixels that turn the scope from `current` to `wanted` pitch and yaw in one physics
    // step: the scope turns by the motion axes × mouseMoveSpeed² × the physics step, up tilting it
    // up (pitch falls) and right turning it right (yaw grows).
    static glm::vec2 ScopeDrag(glm::vec2 current, glm::vec2 wanted, float mouseMoveSpeed, float fixedStep);
    // `to - from` in degrees, the short way round: -180 to 180.
    static float AngleBetween(float from, float to);

    // Whether a bullet launched from `muzzle` at `aimPoint`, which it reaches after `flight`
    // seconds, passes within `radius` of a target now at `target` moving at `velocity`. The bullet
    // flies on through a point on a trigger (`passes`) and stops at a solid one.
    static bool BulletMeets(glm::vec3 muzzle, glm::vec3 aimPoint, bool passes, float flight, glm::vec3 target,
                            glm::vec3 velocity, float radius);

    // The magazine reloads only once it is spent. With nothing to shoot, a magazine begun is
    // better emptied into the ground now than run dry in front of the next target.
    static bool ShouldSpendMagazine(int bulletsLeft, int magazine, bool targetInSight);
};
