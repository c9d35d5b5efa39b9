#pragma once

#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Image.h"

class TruckHealthBar;

// Warns once the truck is nearly wrecked: a red glow pulses at the screen's edges for as long as
// the budget left stays under `below`, and the moment it falls there the truck sounds an alarm
// and the phone buzzes its warning.
class LowHealthWarning : public engine::Behaviour {
public:
    static void Reflect(engine::Type<LowHealthWarning>& type);

    engine::Ref<TruckHealthBar> bar;
    engine::Ref<engine::Image> vignette;  // over the whole screen, hidden until the warning
    float below = 0.25f;                  // share of the budget left
    float pulseSeconds = 0.45f;           // from faint to strong

    void Update() override;

private:
    void Warn(bool on);

    bool warning = false;
    engine::SoundEffect alarm{"low_health"};
};
