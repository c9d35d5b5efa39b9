/*
 * Switches the animator between two poses, clearing one bool before setting the other so that both
 * are not true at once; the shooting flag turns repeated calls into no-ops.
 */
#include "game/enemies/AnimationController.h"

void AnimationController::Reflect(engine::Type<AnimationController>& type) {
    type.Field("anim", &AnimationController::anim)
        .Field("shooting", &AnimationController::shooting)
        .Method("Shoot", &AnimationController::Shoot)
        .Method("Down", &AnimationController::Down);
}

void AnimationController::Shoot() {
    if (shooting) return;
    shooting = true;
    anim->SetBool("Down", false);
    anim->SetBool("Shoot", true);
}

void AnimationController::Down() {
    if (!shooting) return;
    shooting = false;
    anim->SetBool("Shoot", false);
    anim->SetBool("Down", true);
}
