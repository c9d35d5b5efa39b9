/*
 * Spends a balance one tier at a time, choosing the cheapest helpful line afresh after each
 * purchase because that purchase changes the line's next price.
 */
#include "game/bot/ThriftyBuyer.h"

#include <cstddef>
#include <optional>

int ThriftyBuyer::Spend(int balance, Tiers& tiers) {
    for (;;) {
        std::optional<std::size_t> cheapest;
        for (std::size_t i = 0; i < Upgrades::kAll.size(); ++i) {
            const Upgrade line = Upgrades::kAll[i];
            if (!Helps(line) || tiers[i] >= Upgrades::kTiers) continue;
            // The strict comparison leaves a tie to the earlier line.
            if (!cheapest || Upgrades::PriceAfter(line, tiers[i]) < Upgrades::PriceAfter(Upgrades::kAll[*cheapest], tiers[*cheapest]))
                cheapest = i;
        }
        if (!cheapest) return balance;
        const int price = Upgrades::PriceAfter(Upgrades::kAll[*cheapest], tiers[*cheapest]);
        // If the cheapest tier is too dear, so are the others.
        if (price > balance) return balance;
        balance -= price;
        ++tiers[*cheapest];
    }
}
