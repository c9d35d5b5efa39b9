#pragma once

#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Type.h"

// A blast, armed while its object is inactive: each time the object is switched on it shakes the
// view, buzzes, splashes the lens and hurts what stands within its radius, then switches itself
// off again.
class Explousion : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Explousion>& type);

    void OnEnable() override;

private:
    engine::Routine Exploud();
    void ShakeView() const;
    void Hurt(engine::Collider& caught) const;

    float radius = 0.0f;
    engine::LayerMask mask;  // which layers it reaches
    float force = 0.0f;      // citizens are thrown with a fiftieth of it
    engine::SoundEffect boom{"explosion"};
};
