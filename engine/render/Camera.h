#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/Type.h"

namespace engine {

enum class CameraClear { Sky, SolidColor, DepthOnly };

// A perspective view of the scene. Viewport points run 0-1 from the bottom-left of the camera's
// rectangle; screen points are pixels from the bottom-left of the screen; z is always the depth
// along the camera's forward axis.
class Camera : public Behaviour {
public:
    static void Reflect(Type<Camera>& type);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 500.0f;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
    float depth = 0.0f;                      // cameras draw from low to high depth
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Color skyTopColor{0.32f, 0.55f, 0.86f, 1.0f};
    Color skyHorizonColor{0.80f, 0.88f, 0.95f, 1.0f};

    // The active, enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Active, enabled cameras of the active scene, lowest depth first.
    static std::vector<Camera*> AllInDrawOrder();

    float Aspect() const;
    // x, y, width, height of the camera's rectangle in pixels.
    glm::vec4 PixelRect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
};

}  // namespace engine
