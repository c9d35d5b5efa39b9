#pragma once

#include <array>
#include <cstdint>
#include <string>

// What the shop sells: five lines of upgrades for the gun, the rifle scope and the truck, five tiers
// each, every tier dearer than the one before. The tiers bought are kept in the store, one entry a
// line, and take effect when a level starts.
enum class Upgrade : std::int32_t { FireRate = 0, Magazine = 1, ReloadTime = 2, Armour = 3, SlowMotion = 4 };

class Upgrades {
public:
    static constexpr int kLines = 5;
    static constexpr int kTiers = 5;
    static constexpr std::array<Upgrade, kLines> kAll{Upgrade::FireRate, Upgrade::Magazine, Upgrade::ReloadTime,
                                                      Upgrade::Armour, Upgrade::SlowMotion};

    // The tier bought, 0 (none) to kTiers; a damaged entry reads as the nearest sound tier.
    static int Tier(Upgrade line);
    // The price of the tier after `tier`; only for tiers below kTiers.
    static int PriceAfter(Upgrade line, int tier);

    enum class Refusal { None, TopTier, ShortOfMoney };
    // Why the next tier of `line` cannot be bought now, or None.
    static Refusal WhyNot(Upgrade line);
    // Buys the next tier: its price and the tier go to the store in one write. False, changing
    // nothing, when refused.
    static bool Buy(Upgrade line);

    // The effects of a tier, on the settings the level starts with.
    static float ShotIntervalFactor(int tier);  // times the gun's and the scope's time between shots
    static int ExtraBullets(int tier);          // more bullets a magazine
    static float ReloadFactor(int tier);        // times the reload pause
    static int ExtraHits(int tier);             // more hits the truck takes
    static float SlowMotionFactor(int tier);    // times the far head shot's slow return to normal time

    // For the shop's cards: the line's name and what a tier does, in numbers ("-23% time between shots").
    static const char* Name(Upgrade line);
    static const char* Icon(Upgrade line);
    static std::string Effect(Upgrade line, int tier);

    static const std::string& StoreKey(Upgrade line);
};
