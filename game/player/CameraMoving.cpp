/*
 * Sets the position alone; without a target the object stays where it is.
 */
#include "game/player/CameraMoving.h"

void CameraMoving::Reflect(engine::Type<CameraMoving>& type) {
    type.Field("t", &CameraMoving::t).Field("offset", &CameraMoving::offset);
}

void CameraMoving::LateUpdate() {
    if (t) GetTransform().SetPosition(t->GetPosition() + offset);
}
