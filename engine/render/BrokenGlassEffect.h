#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

namespace engine {

// On a camera: the lens is cracked from an impact point. Enabled is its switch.
class BrokenGlassEffect : public Behaviour {
public:
    static void Reflect(Type<BrokenGlassEffect>& type);

    glm::vec2 impactPoint{0.5f, 0.55f};  // viewport point the cracks run from
    int cracks = 11;
    float seed = 3.0f;  // another seed, another pattern
};

}  // namespace engine
