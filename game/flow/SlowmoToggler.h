#pragma once

#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Switches the whole game between slow motion and normal speed, from a toggle on screen.
class SlowmoToggler : public engine::Behaviour {
public:
    static void Reflect(engine::Type<SlowmoToggler>& type) { type.Method("Slowmo", &SlowmoToggler::Slowmo); }
    void Slowmo(bool slowmo);

private:
    engine::SoundEffect click{"click", 1, engine::SoundBus::Interface};
};
