#pragma once

#include "engine/services/KeyValueStore.h"

// The coins the player keeps between levels, in the store under "Money". A won level's total
// waits here until the level is left through NEXT, and is then written together with the level
// counters, so that no crash pays a level twice or loses one.
class Wallet {
public:
    static constexpr const char* kMoneyKey = "Money";

    // The stored coins; a damaged or hand-edited entry reads as the nearest sound amount.
    static int Balance();
    // The balance once the level's total awaiting payment is paid.
    static int BalanceWithEarnings() { return Added(Balance(), earnings); }

    // The total of the level just won, set when its tally shows it; nothing before a win.
    static void Earn(int total);
    static void ForgetEarnings() { earnings = 0; }
    // Adds the new balance to one write of the store, and counts the earnings as paid.
    static void PayInto(engine::KeyValueStore::Entries& write);
    // Takes `price` off the balance within the same write as what it buys; false, writing
    // nothing into `write`, when the balance is short.
    static bool SpendInto(int price, engine::KeyValueStore::Entries& write);

    // Sums without passing the largest amount an entry can hold.
    static int Added(int balance, int amount);

private:
    static inline int earnings = 0;
};
