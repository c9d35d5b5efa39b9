#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/flow/Upgrades.h"

// One line of upgrades in the shop: its icon and name, the tier bought, what that tier does and
// what the next would, and a button that buys the next tier or says why it cannot.
class ShopCard : public engine::Behaviour {
public:
    static void Reflect(engine::Type<ShopCard>& type);

    Upgrade upgrade = Upgrade::FireRate;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::Label> tier;
    engine::Ref<engine::Label> effect;
    engine::Ref<engine::Button> buy;
    engine::Ref<engine::Label> buyCaption;

    // Shows the line as the store holds it now.
    void Show();
};
