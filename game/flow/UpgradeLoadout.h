#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

class PlayerTruck;
class Shooting;
class SniperCameraMove;

// Puts the upgrades the player has bought on the level's weapon and truck as the level starts:
// the gun's or the scope's pace, magazine and reload, the far head shot's slow motion, and the
// truck's hit budget. A scene sets the ones it has.
class UpgradeLoadout : public engine::Behaviour {
public:
    static void Reflect(engine::Type<UpgradeLoadout>& type);

    engine::Ref<Shooting> gun;
    engine::Ref<SniperCameraMove> scope;
    engine::Ref<PlayerTruck> truck;

    // Before the weapons fill their first magazine.
    void Awake() override;
    // After the level's own hit budget is set.
    void Start() override;

private:
    static void EquipGun(Shooting& shooting);
    static void EquipScope(SniperCameraMove& rifle);
    // More bullets need more icons: copies of the row's own, in rows above it.
    static void AddBulletIcons(Shooting& shooting);
};
