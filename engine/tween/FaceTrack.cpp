/*
 * Blends from the rotation held at Begin to a facing recomputed on each Apply, so Begin must run
 * first.
 */
#include "engine/tween/FaceTrack.h"

#include "engine/core/Rotation.h"

namespace engine {

FaceTrack::FaceTrack(Transform& moverTransform, Transform& other, glm::vec3 upVector)
    : mover(moverTransform), target(&other), up(upVector) {}

// Aim starts equal to start, so a target gone before the first Apply causes no turn.
void FaceTrack::Begin(bool /*relative: a facing has no offset*/) { start = aim = mover.GetRotation(); }

void FaceTrack::Apply(float progress) {
    if (target) aim = LookRotation(target->GetPosition() - mover.GetPosition(), up);
    mover.SetRotation(glm::slerp(start, aim, progress));
}

}  // namespace engine
