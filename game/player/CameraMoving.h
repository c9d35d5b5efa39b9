#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"

// Follows its target at a fixed offset in world axes, after everything has moved this frame.
// The camera never turns with the target, so a swerving truck does not swing the view about.
class CameraMoving : public engine::Behaviour {
public:
    static void Reflect(engine::Type<CameraMoving>& type);

    engine::Ref<engine::Transform> t;  // the followed target
    glm::vec3 offset{0.0f};            // world-space, from the target to the camera

    void LateUpdate() override;
};
