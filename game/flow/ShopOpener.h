#pragma once

#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "game/flow/ShopScreen.h"

// The SHOP button. On the start screen it opens the shop there. On a win panel (no `shop` set) it
// leaves the level as NEXT does, with its pay, and opens the shop on the start screen, from which
// START goes on to the next level.
class ShopOpener : public engine::Behaviour {
public:
    static void Reflect(engine::Type<ShopOpener>& type);

    static inline bool openOnArrival = false;  // set by a win panel's button for the start screen

    engine::Ref<ShopScreen> shop;

    void Start() override;

private:
    void Open();

    engine::SoundEffect click{"click", 1, engine::SoundBus::Interface};
};
