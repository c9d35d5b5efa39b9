#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Watches kills that come close together; countOfKill is the running streak.
class MultikillCounter : public engine::Behaviour {
public:
    static void Reflect(engine::Type<MultikillCounter>& type) { type.Static("countOfKill", &countOfKill); }

    static inline std::int32_t countOfKill = 0;
};
