#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Label.h"

// Shows the player's coins, the level's pay awaiting NEXT included, after `caption`; it follows
// every change (a purchase in the shop over it).
class BalanceLabel : public engine::Behaviour {
public:
    static void Reflect(engine::Type<BalanceLabel>& type);

    engine::Ref<engine::Label> label;
    std::string caption;

    void OnEnable() override;
    void Update() override;

private:
    void Show(int balance);

    int shown = -1;
};
