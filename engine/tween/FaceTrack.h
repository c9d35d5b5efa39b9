#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

// Turns a transform towards another, aiming afresh each step; if the other goes away, at where
// it was last.
class FaceTrack : public TweenTrack {
public:
    FaceTrack(Transform& moverTransform, Transform& other, glm::vec3 upVector);

    void Begin(bool relative) override;
    void Apply(float progress) override;

private:
    Transform& mover;  // the tween's own target: the tween never outlives it
    Ref<Transform> target;
    glm::vec3 up;
    glm::quat start{1, 0, 0, 0};
    glm::quat aim{1, 0, 0, 0};
};

}  // namespace engine
