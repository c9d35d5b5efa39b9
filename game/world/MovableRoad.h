#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Holds a place in street scenes; it has no behaviour.
class MovableRoad : public engine::Behaviour {
public:
    static void Reflect(engine::Type<MovableRoad>&) {}
};
