#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Marks a thrown object as a hit on the truck; it hurts on its first contact with the truck only.
// The object breaks apart on that contact: driven on into the truck by its flight, it would
// otherwise stay lodged in the truck's body.
class ThrowObject : public engine::Behaviour {
public:
    static void Reflect(engine::Type<ThrowObject>&) {}
    void OnCollisionEnter(engine::Collision& collision) override;
    void LateUpdate() override;

private:
    bool struck = false;
};
