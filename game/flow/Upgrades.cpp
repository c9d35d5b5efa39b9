/*
 * Holds the price and effect tables of the upgrade lines and sells their tiers. The tier owned
 * lives in the key-value store; prices, refusals and effects are worked out from it on request.
 * Buy goes through WhyNot, the same check the shop card shows, then stores the new tier along with
 * the payment. The effect functions take a tier rather than reading the store, so a card can also
 * describe the next one.
 */
#include "game/flow/Upgrades.h"

#include <cmath>
#include <cstddef>

#include <fmt/format.h>

#include "engine/services/KeyValueStore.h"
#include "game/flow/Wallet.h"

namespace {

struct Line {
    // Names the stored tier; under a changed key, tiers already bought would no longer be found.
    std::string key;
    const char* name;
    const char* icon;
    // Indexed by the tier already held: prices[0] buys tier 1.
    std::array<int, Upgrades::kTiers> prices;  // of tiers 1 to 5
};

// Prices rise faster than a level pays, so that the top tiers are a goal of many levels.
const std::array<Line, Upgrades::kLines> kLineData{{
    {"UpgradeFireRate", "FIRE RATE", "upgrade_fire_rate", {100, 220, 420, 720, 1150}},
    {"UpgradeMagazine", "MAGAZINE", "upgrade_magazine", {80, 180, 340, 600, 950}},
    {"UpgradeReloadTime", "RELOAD", "upgrade_reload", {60, 140, 280, 480, 780}},
    {"UpgradeArmour", "ARMOUR", "upgrade_armour", {120, 260, 500, 860, 1400}},
    {"UpgradeSlowMotion", "SLOW MOTION", "upgrade_slow_motion", {50, 110, 220, 380, 600}},
}};

// Effect tables are indexed by the tier itself, with entry 0 the neutral 1.0 of a line not bought,
// hence one entry more than the prices.
constexpr std::array<float, Upgrades::kTiers + 1> kShotInterval{1.0f, 0.88f, 0.77f, 0.67f, 0.58f, 0.5f};
constexpr std::array<float, Upgrades::kTiers + 1> kReload{1.0f, 0.85f, 0.7f, 0.6f, 0.5f, 0.4f};
constexpr std::array<float, Upgrades::kTiers + 1> kSlowMotion{1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.5f};
constexpr int kBulletsPerTier = 2;
constexpr int kHitsPerTier = 2;

// The enum's value is the index, so kLineData must keep the order of Upgrade.
const Line& DataOf(Upgrade line) { return kLineData[static_cast<std::size_t>(line)]; }

// Clamps to the tables' range: -1 gives 0, and kTiers + 1 gives kTiers.
std::size_t Index(int tier) { return static_cast<std::size_t>(tier < 0 ? 0 : tier > Upgrades::kTiers ? Upgrades::kTiers : tier); }

// Signed change from the neutral factor: 0.88 gives -12 and 1.25 gives 25. Rounding keeps a
// product just short of a whole number from losing one.
int Percent(float factor) { return static_cast<int>(std::lround((factor - 1.0f) * 100.0f)); }

}  // namespace

int Upgrades::Tier(Upgrade line) { return engine::KeyValueStore::Current().GetInt(StoreKey(line), 0, 0, kTiers); }

// Price of the step from this tier to the next: FIRE RATE at tier 1 costs 220. The top tier has no
// next step and gets the last price, which keeps the index inside the array.
int Upgrades::PriceAfter(Upgrade line, int tier) { return DataOf(line).prices[Index(tier) < kTiers ? Index(tier) : kTiers - 1]; }

Upgrades::Refusal Upgrades::WhyNot(Upgrade line) {
    const int tier = Tier(line);
    // Tested before the money, so a finished line is never reported as too dear.
    if (tier >= kTiers) return Refusal::TopTier;
    if (Wallet::Balance() < PriceAfter(line, tier)) return Refusal::ShortOfMoney;
    return Refusal::None;
}

bool Upgrades::Buy(Upgrade line) {
    if (WhyNot(line) != Refusal::None) return false;
    const int tier = Tier(line);
    // The new tier goes into the batch that SpendInto is given, and SetAll runs only if the
    // spending succeeds, so a refusal stores no tier.
    engine::KeyValueStore::Entries write{{StoreKey(line), tier + 1}};
    if (!Wallet::SpendInto(PriceAfter(line, tier), write)) return false;
    engine::KeyValueStore::Current().SetAll(write);
    return true;
}

float Upgrades::ShotIntervalFactor(int tier) { return kShotInterval[Index(tier)]; }
int Upgrades::ExtraBullets(int tier) { return static_cast<int>(Index(tier)) * kBulletsPerTier; }
float Upgrades::ReloadFactor(int tier) { return kReload[Index(tier)]; }
int Upgrades::ExtraHits(int tier) { return static_cast<int>(Index(tier)) * kHitsPerTier; }
float Upgrades::SlowMotionFactor(int tier) { return kSlowMotion[Index(tier)]; }

const char* Upgrades::Name(Upgrade line) { return DataOf(line).name; }
const char* Upgrades::Icon(Upgrade line) { return DataOf(line).icon; }
const std::string& Upgrades::StoreKey(Upgrade line) { return DataOf(line).key; }

// Fire rate and reload factors fall below 1, so Percent brings the minus itself, as in "-12% time
// between shots"; slow motion factors rise, so that text adds its own plus.
std::string Upgrades::Effect(Upgrade line, int tier) {
    switch (line) {
        case Upgrade::FireRate: return fmt::format("{}% time between shots", Percent(ShotIntervalFactor(tier)));
        case Upgrade::Magazine: return fmt::format("+{} bullets a magazine", ExtraBullets(tier));
        case Upgrade::ReloadTime: return fmt::format("{}% reload time", Percent(ReloadFactor(tier)));
        case Upgrade::Armour: return fmt::format("+{} truck hit budget", ExtraHits(tier));
        case Upgrade::SlowMotion: return fmt::format("+{}% slow motion", Percent(SlowMotionFactor(tier)));
    }
    // Reached only by a value outside the cases above.
    return {};
}
