#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/Type.h"

namespace engine {

// On a camera: the picture turns green, grainy and dark at the edges. Enabled is its switch.
class NightVisionEffect : public Behaviour {
public:
    static void Reflect(Type<NightVisionEffect>& type);

    Color tint{0.35f, 1.0f, 0.45f, 1.0f};
    float brightness = 1.6f;  // night scenes are dark; the goggles amplify
    float noise = 0.18f;
    float vignette = 0.75f;
};

}  // namespace engine
