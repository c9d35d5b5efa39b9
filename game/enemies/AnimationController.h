#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

// The player's weapon poses: raised to shoot, lowered between bursts.
class AnimationController : public engine::Behaviour {
public:
    static void Reflect(engine::Type<AnimationController>& type);

    void Shoot();
    void Down();

private:
    engine::Ref<engine::Animator> anim;
    bool shooting = false;
};
