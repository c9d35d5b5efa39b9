/*
 * Reads the stored balance and puts its changes into a store write supplied by the caller, so they
 * travel with whatever else that write holds.
 */
#include "game/flow/Wallet.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int kMostMoney = std::numeric_limits<int>::max();
}  // namespace

int Wallet::Balance() { return engine::KeyValueStore::Current().GetInt(kMoneyKey, 0, 0, kMostMoney); }

void Wallet::Earn(int total) { earnings = std::max(total, 0); }

void Wallet::PayInto(engine::KeyValueStore::Entries& write) {
    write[kMoneyKey] = BalanceWithEarnings();
    earnings = 0;
}

bool Wallet::SpendInto(int price, engine::KeyValueStore::Entries& write) {
    const int balance = Balance();
    if (price < 0 || balance < price) return false;
    write[kMoneyKey] = balance - price;
    return true;
}

// Compares with the room left, because the plain sum could overflow int: 25 added to a balance 10
// below the limit gives the limit.
int Wallet::Added(int balance, int amount) { return amount > kMostMoney - balance ? kMostMoney : balance + amount; }
