#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Label.h"
#include "game/player/SniperCameraMove.h"

// The scope's bullet count: what is left in the magazine, written into a label when it changes.
class ScopeBulletCount : public engine::Behaviour {
public:
    static void Reflect(engine::Type<ScopeBulletCount>& type);

    engine::Ref<SniperCameraMove> scope;
    engine::Ref<engine::Label> label;

    void Update() override;

private:
    int shown = -1;  // the count the label holds
};
