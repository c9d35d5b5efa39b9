#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/Type.h"

namespace engine {

// The scene's ambient light and distance fog. A scene without one gets these defaults.
class RenderSettings : public Behaviour {
public:
    static void Reflect(Type<RenderSettings>& type);

    // Ambient light comes from the sky above and the ground below, which keeps unlit sides of
    // low-poly shapes apart from each other.
    Color ambientSkyColor{0.55f, 0.60f, 0.70f, 1.0f};
    Color ambientGroundColor{0.35f, 0.30f, 0.28f, 1.0f};
    bool fog = true;
    Color fogColor{0.80f, 0.88f, 0.95f, 1.0f};
    float fogStart = 30.0f;
    float fogEnd = 140.0f;

    // The active scene's settings, or the defaults.
    static const RenderSettings& Current();
};

}  // namespace engine
