#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Marks a thrown object as a hit on the truck; it hurts on its first contact with the truck only.
class ThrowObject : public engine::Behaviour {
public:
    static void Reflect(engine::Type<ThrowObject>&) {}
    void OnCollisionEnter(engine::Collision& collision) override;
};
