#pragma once

#include <array>

#include "game/flow/Upgrades.h"

// How a thrifty player spends what the levels pay: whenever a tier that helps is affordable, the
// cheapest of them, until none is. Slow motion is never bought: it only holds the finger back.
class ThriftyBuyer {
public:
    using Tiers = std::array<int, Upgrades::kLines>;  // by line, as Upgrades::kAll orders them

    // Buys from `balance` into `tiers`; the coins left.
    static int Spend(int balance, Tiers& tiers);
    static bool Helps(Upgrade line) { return line != Upgrade::SlowMotion; }
};
