#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Shows a new player how to aim and fire, hold and drag, until their first kill; from then on,
// in this run and every later one, it stays hidden.
class FirstRunHint : public engine::Behaviour {
public:
    static void Reflect(engine::Type<FirstRunHint>&) {}

    void Awake() override;
    void Update() override;
};
