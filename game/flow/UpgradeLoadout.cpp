/*
 * Applies the bought tiers by changing the fields of the scene's weapon and truck in place. Awake
 * handles the weapons and Start the truck, each skipping a reference that is not set. Factors
 * multiply and extras add to whatever the fields hold, so a second run on the same object would
 * compound them.
 */
#include "game/flow/UpgradeLoadout.h"

#include <cstddef>

#include "engine/assets/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/Upgrades.h"
#include "game/player/PlayerTruck.h"
#include "game/player/Shooting.h"
#include "game/player/SniperCameraMove.h"

namespace {
constexpr float kIconRowGap = 8.0f;  // canvas units between a magazine's rows of icons
}  // namespace

void UpgradeLoadout::Reflect(engine::Type<UpgradeLoadout>& type) {
    type.Field("gun", &UpgradeLoadout::gun).Field("scope", &UpgradeLoadout::scope).Field("truck", &UpgradeLoadout::truck);
}

void UpgradeLoadout::Awake() {
    if (gun) EquipGun(*gun);
    if (scope) EquipScope(*scope);
}

void UpgradeLoadout::Start() {
    if (truck) truck->shootsToKill += Upgrades::ExtraHits(Upgrades::Tier(Upgrade::Armour));
}

void UpgradeLoadout::EquipGun(Shooting& shooting) {
    shooting.timeBetweenShoots *= Upgrades::ShotIntervalFactor(Upgrades::Tier(Upgrade::FireRate));
    shooting.reloadTime *= Upgrades::ReloadFactor(Upgrades::Tier(Upgrade::ReloadTime));
    shooting.slowDownLenght *= Upgrades::SlowMotionFactor(Upgrades::Tier(Upgrade::SlowMotion));
    shooting.countOfBullets += Upgrades::ExtraBullets(Upgrades::Tier(Upgrade::Magazine));
    // Must follow the change to countOfBullets, which sets how many icons are made.
    AddBulletIcons(shooting);
}

// The scope fires as soon as its sight rests after a shot: that rest is its pace.
void UpgradeLoadout::EquipScope(SniperCameraMove& rifle) {
    const float pace = Upgrades::ShotIntervalFactor(Upgrades::Tier(Upgrade::FireRate));
    rifle.sightRest *= pace;
    rifle.timeBetweenShoots *= pace;
    rifle.reloadTime *= Upgrades::ReloadFactor(Upgrades::Tier(Upgrade::ReloadTime));
    rifle.countOfBullets += Upgrades::ExtraBullets(Upgrades::Tier(Upgrade::Magazine));
}

void UpgradeLoadout::AddBulletIcons(Shooting& shooting) {
    // The row length is fixed before the loop, while the vector grows. With 6 icons and 14
    // bullets, icon 6 copies icon 0, and icon 12 copies icon 6, itself a copy, so it lands two
    // rows up.
    const std::size_t row = shooting.bulletsImage.size();
    // Without a first row there is nothing to copy, and i - row would index an empty vector.
    if (row == 0) return;
    for (std::size_t i = row; i < static_cast<std::size_t>(shooting.countOfBullets); ++i) {
        const engine::Image* below = shooting.bulletsImage[i - row].Get();
        if (!below) return;
        engine::GameObject& icon = engine::Instantiate(below->GetGameObject(), below->GetTransform().GetParent());
        if (auto* place = icon.GetComponent<engine::RectTransform>())
            place->anchoredPosition.y += place->sizeDelta.y + kIconRowGap;
        // Appended in order, so that this icon can serve as the source for the one a row above it.
        shooting.bulletsImage.push_back(icon.GetComponent<engine::Image>());
    }
}
