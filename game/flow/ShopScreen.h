#pragma once

#include <vector>

#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "game/flow/ShopCard.h"

// The shop over the start screen: a card for each line of upgrades, the balance, and a way back.
// A tier is bought with its card's button, and every card shows the store's state again after it.
class ShopScreen : public engine::Behaviour {
public:
    static void Reflect(engine::Type<ShopScreen>& type);

    std::vector<engine::Ref<ShopCard>> cards;

    void Start() override;
    void OnEnable() override;

    void Open();
    void Close();
    void Buy(Upgrade line);

private:
    void ShowCards();

    engine::SoundEffect bought{"reload", 1, engine::SoundBus::Interface};
    engine::SoundEffect refused{"click", 1, engine::SoundBus::Interface};
};
