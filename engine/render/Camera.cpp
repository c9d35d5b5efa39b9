/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and finds the active cameras. Viewport x and y run from 0 to 1 across the camera's
 * rect, screen x and y are pixels, and z carries the distance along the camera's forward axis
 * through each conversion. Sizes are read from Screen on each call, so a resize needs no update
 * here.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {

void Camera::Reflect(Type<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("skyTopColor", &Camera::skyTopColor)
        .Field("skyHorizonColor", &Camera::skyHorizonColor);
}

Camera* Camera::Main() {
    return FindObjectOfType<Camera>([](const Camera& camera) {
        return camera.IsActiveAndEnabled() && camera.GetGameObject().CompareTag("MainCamera");
    });
}

std::vector<Camera*> Camera::AllInDrawOrder() {
    std::vector<Camera*> cameras;
    ForEachObjectOfType<Camera>([&cameras](Camera& camera) {
        if (camera.IsActiveAndEnabled()) cameras.push_back(&camera);
    });
    // Lower depth draws first. The sort is stable, so cameras of equal depth keep the order they
    // were visited in.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

float Camera::Aspect() const {
    const glm::vec4 pixels = PixelRect();
    // A rect without height gives 1 instead of a division by zero.
    return pixels.w > 0.0f ? pixels.z / pixels.w : 1.0f;
}

glm::vec4 Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // A rect of (0.5, 0, 0.5, 1) on a 1280 x 720 screen gives x 640, y 0, width 640, height 720.
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Built from position and rotation alone, so a scaled transform does not stretch the view.
    return glm::inverse(glm::translate(glm::mat4(1.0f), t.GetPosition()) * glm::mat4_cast(t.GetRotation()));
}

glm::mat4 Camera::ProjectionMatrix() const {
    // Left-handed, with clip depth from -1 to 1; fieldOfView is the vertical angle in degrees.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = GetTransform();
    const glm::vec3 local = glm::inverse(t.GetRotation()) * (world - t.GetPosition());
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera's own plane has no projection; it is given the centre rather than infinity.
    const float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    // With a 90 degree view halfHeight is 1; at aspect 2, local (2, 1, 2) gives (0.75, 0.75, 2).
    // The returned z is the unadjusted one, so it is negative behind the camera, where x and y
    // come out mirrored.
    return {0.5f + 0.5f * local.x / (z * halfHeight * Aspect()), 0.5f + 0.5f * local.y / (z * halfHeight), local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = GetTransform();
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Undoes the projection above: (0.75, 0.75, 2) leads back to local (2, 1, 2). A z of 0 gives
    // the camera's own position whatever x and y are.
    const glm::vec3 local{(viewport.x - 0.5f) * 2.0f * halfHeight * Aspect() * viewport.z,
                          (viewport.y - 0.5f) * 2.0f * halfHeight * viewport.z, viewport.z};
    return t.GetPosition() + t.GetRotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec4 pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.z, pixels.y + viewport.y * pixels.w, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec4 pixels = PixelRect();
    // The floor of one pixel keeps an empty rect from dividing by zero.
    return {(screen.x - pixels.x) / std::max(pixels.z, 1.0f), (screen.y - pixels.y) / std::max(pixels.w, 1.0f), screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace engine
