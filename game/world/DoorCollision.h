#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Type.h"

// A door that blasts the bodies about it away when anything but a zombie runs into it: the car
// that rams the finish door flies back off it, and so does whatever stands near.
class DoorCollision : public engine::Behaviour {
public:
    static void Reflect(engine::Type<DoorCollision>& type);

    void OnCollisionEnter(engine::Collision& collision) override;

private:
    engine::Ref<engine::GameObject> explousionVFX;
    float power = 0.0f;
    float radius = 0.0f;
};
