#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Type.h"
#include "game/world/Explousion.h"

// An explosive barrel: whatever enters it, a shot above all, sets it off, except a zombie's hit
// box brushing past.
class Barrel : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Barrel>& type);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Explode();

    engine::Ref<Explousion> explousion;  // on a child, inactive until the barrel goes off
};
