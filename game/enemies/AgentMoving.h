#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// A marker that scene data may carry; it does nothing.
class AgentMoving : public engine::Behaviour {
public:
    static void Reflect(engine::Type<AgentMoving>&) {}
};
