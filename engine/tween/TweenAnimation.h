#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

// Which transform value a TweenAnimation drives. For shakes and punches the end value is the
// strength or the punch.
enum class TweenKind { Move, LocalMove, Rotate, LocalRotate, Scale, ShakePosition, ShakeRotation, PunchPosition, PunchRotation };

// A tween of a transform set up in scene data.
class TweenAnimation : public TweenPlayer {
public:
    static void Reflect(Type<TweenAnimation>& type);

    Ref<Transform> target;  // null: this object's own transform
    TweenKind kind = TweenKind::Move;
    glm::vec3 endValue{0.0f};
    RotateMode rotateMode = RotateMode::Shortest;  // for the rotate kinds
    bool realTime = false;
    std::string id;

protected:
    Tween Create() override;

private:
    Tween Drive(Transform& transform) const;
};

}  // namespace engine
