#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Holds a place in street scenes; it has no behaviour.
class RunnerSpawner : public engine::Behaviour {
public:
    static void Reflect(engine::Type<RunnerSpawner>&) {}
};
