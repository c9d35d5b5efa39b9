#pragma once

#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "game/flow/TypeOfButton.h"
#include "game/world/SpawnManager.h"

// Gives a UI button one of the fixed actions: restart the level, go on to the next, or start once.
class CustomButton : public engine::Behaviour {
public:
    static void Reflect(engine::Type<CustomButton>& type);

    TypeOfButton _type = TypeOfButton::Restart;
    engine::Ref<SpawnManager> spawnManager;

    void Start() override;

private:
    void Manage();

    engine::Ref<engine::Button> _button;
    engine::SoundEffect click{"click", 1, engine::SoundBus::Interface};
};
