#pragma once

#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

// A marauder's burning bottle. Where it breaks it sets the truck on fire if the truck is near
// and leaves a fire behind.
class Bottle : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Bottle>& type);

    void Broke();

private:
    engine::Ref<engine::GameObject> particle;  // the fire left behind, an inactive child until then
    engine::SoundEffect smash{"bottle"};
};
