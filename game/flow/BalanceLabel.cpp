/*
 * Polls the wallet's balance with earnings and rewrites the label's text only when enabled or when
 * the number changes.
 */
#include "game/flow/BalanceLabel.h"

#include "game/flow/Wallet.h"

void BalanceLabel::Reflect(engine::Type<BalanceLabel>& type) {
    type.Field("label", &BalanceLabel::label).Field("caption", &BalanceLabel::caption);
}

void BalanceLabel::OnEnable() { Show(Wallet::BalanceWithEarnings()); }

void BalanceLabel::Update() {
    if (const int balance = Wallet::BalanceWithEarnings(); balance != shown) Show(balance);
}

void BalanceLabel::Show(int balance) {
    // Recorded even without a label, so Update stays quiet until the balance changes again.
    shown = balance;
    if (label) label->text = caption + std::to_string(balance);
}
