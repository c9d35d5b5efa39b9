#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// A marker on the start screen; it has no behaviour of its own.
class StartGame : public engine::Behaviour {
public:
    static void Reflect(engine::Type<StartGame>&) {}
};
