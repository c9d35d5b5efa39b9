#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Canvas.h"

// An aiming target in the world that the drag moves along the world x and y axes, kept inside the
// main camera's view, with a marker on the screen that follows it.
class Crosshair : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Crosshair>& type);

    static inline bool _isMousePressed = false;  // the pointer is down; shared by every crosshair
    glm::vec3 dir{0.0f};                         // this physics step's drag, in world axes
    float moveSpeedInput = 60.0f;                // drag factor
    // On a canvas, anchored at its bottom-left corner, as Shooting's crosshair is.
    engine::Ref<engine::Transform> cross;

    void Update() override;
    void FixedUpdate() override;

private:
    // Pulls the object back inside the view: the clamp runs before the move, so a drag can leave
    // the view for one step.
    void Clamp();
};
