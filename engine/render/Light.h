#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/Type.h"

namespace engine {

// The sun: a directional light shining along its object's forward axis. The first active,
// enabled light of the scene lights it; switching it off leaves the ambient light only.
class Light : public Behaviour {
public:
    static void Reflect(Type<Light>& type);

    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.7f;   // 0: shadows invisible, 1: only ambient light in shadow
    float shadowDistance = 60.0f;  // how far in front of the camera shadows are drawn

    // The light of the active scene, or null.
    static Light* Sun();
};

}  // namespace engine
