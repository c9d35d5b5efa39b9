/*
 * Turns wanted changes of aim into pointer pixels and works out whether a bullet and a moving
 * target meet. Both drag functions divide by the same gain per pixel, which grows with the square
 * of the mouse speed, and answer with no motion when it is not positive. The functions keep no
 * state of their own.
 */
#include "game/bot/BotAim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/ReferenceCanvas.h"
#include "engine/input/Input.h"

namespace {

// The result of fmod keeps the sign of its input, so -30 stays -30 and needs the full turn added
// to give 330.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Turn of the scope, or move of the crosshair in its canvas's units, per pointer pixel.
float PerPixel(float mouseMoveSpeed, float fixedStep) {
    return engine::Input::AxisPerPixel() * mouseMoveSpeed * mouseMoveSpeed * fixedStep;
}

}  // namespace

glm::vec2 BotAim::CrosshairDrag(glm::vec2 crossStep, float mouseMoveSpeed, float fixedStep) {
    const float perPixel = PerPixel(mouseMoveSpeed, fixedStep) * engine::ReferenceCanvas::ScreenScaleFactor();
    return perPixel > 0.0f ? crossStep / perPixel : glm::vec2(0.0f);
}

glm::vec2 BotAim::LookAngles(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Left-handed, +Z forward: a positive pitch looks down.
    return {Wrap360(glm::degrees(std::atan2(-d.y, flat))), Wrap360(glm::degrees(std::atan2(d.x, d.z)))};
}

float BotAim::AngleBetween(float from, float to) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and comes
    // out as -20. Exactly half a turn gives -180.
    const float d = Wrap360(to - from);
    return d >= 180.0f ? d - 360.0f : d;
}

glm::vec2 BotAim::ScopeDrag(glm::vec2 current, glm::vec2 wanted, float mouseMoveSpeed, float fixedStep) {
    const float perPixel = PerPixel(mouseMoveSpeed, fixedStep);
    if (perPixel <= 0.0f) return glm::vec2(0.0f);
    const float pitch = AngleBetween(current.x, wanted.x);
    const float yaw = AngleBetween(current.y, wanted.y);
    return {yaw / perPixel, -pitch / perPixel};
}

bool BotAim::ShouldSpendMagazine(int bulletsLeft, int magazine, bool targetInSight) {
    return !targetInSight && bulletsLeft > 0 && bulletsLeft < magazine;
}

bool BotAim::BulletMeets(glm::vec3 muzzle, glm::vec3 aimPoint, bool passes, float flight, glm::vec3 target,
                         glm::vec3 velocity, float radius) {
    // In flights: the bullet runs muzzle → aim point in one, the target drifts by velocity × flight.
    const float flights = passes ? 3.0f : 1.0f;
    // Seen from the target, which then stands at the origin while the bullet alone moves.
    const glm::vec3 start = muzzle - target;
    const glm::vec3 drift = (aimPoint - muzzle) - velocity * flight;
    const float speed = glm::dot(drift, drift);
    // With start (0, 0, -10) and drift (0, 0, 5) the nearest point comes at 50 / 25 = 2 flights: a
    // hit if the bullet passes, but cut to 1 and 5 units short if it stops. Without relative
    // motion the division would be by zero.
    const float nearest = speed > 0.0f ? std::clamp(-glm::dot(start, drift) / speed, 0.0f, flights) : 0.0f;
    return glm::length(start + drift * nearest) <= radius;
}
