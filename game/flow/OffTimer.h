#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Hides its object a fixed time after the object is shown.
class OffTimer : public engine::Behaviour {
public:
    static void Reflect(engine::Type<OffTimer>& type) { type.Field("time", &OffTimer::time); }
    void OnEnable() override { StartRoutine(OffRoutine()); }

private:
    engine::Routine OffRoutine();
    float time = 2.0f;  // seconds of game time
};
