/*
 * Paints one upgrade line from Upgrades and the Wallet balance. The card keeps no copy of the tier
 * or price, so it stays as last painted until Show runs again; ShopScreen calls that when it is
 * enabled and after each purchase attempt.
 */
#include "game/flow/ShopCard.h"

#include <string>

#include <fmt/format.h>

#include "game/flow/Wallet.h"

void ShopCard::Reflect(engine::Type<ShopCard>& type) {
    type.Field("upgrade", &ShopCard::upgrade)
        .Field("icon", &ShopCard::icon)
        .Field("title", &ShopCard::title)
        .Field("tier", &ShopCard::tier)
        .Field("effect", &ShopCard::effect)
        .Field("buy", &ShopCard::buy)
        .Field("buyCaption", &ShopCard::buyCaption)
        .Method("Show", &ShopCard::Show);
}

void ShopCard::Show() {
    const int bought = Upgrades::Tier(upgrade);
    if (icon) icon->sprite = Upgrades::Icon(upgrade);
    if (title) title->text = Upgrades::Name(upgrade);
    if (tier) tier->text = fmt::format("{} / {}", bought, Upgrades::kTiers);
    // One answer drives the effect text, the button and the caption, so the three cannot disagree.
    const Upgrades::Refusal refusal = Upgrades::WhyNot(upgrade);
    if (effect) {
        effect->text = bought > 0 ? Upgrades::Effect(upgrade, bought) : "not bought";
        // At the top tier there is no bought + 1 to describe.
        if (refusal != Upgrades::Refusal::TopTier)
            effect->text += "\n<color=#F2B84B>next: " + Upgrades::Effect(upgrade, bought + 1) + "</color>";
    }
    if (buy) buy->interactable = refusal == Upgrades::Refusal::None;
    if (!buyCaption) return;
    switch (refusal) {
        case Upgrades::Refusal::None:
            buyCaption->text = fmt::format("BUY {}", Upgrades::PriceAfter(upgrade, bought));
            break;
        case Upgrades::Refusal::ShortOfMoney:
            // ShortOfMoney means the balance is below the price, so the difference is above zero:
            // a price of 220 against 150 reads NEED 70 MORE.
            buyCaption->text = fmt::format("{}\n<size=30>NEED {} MORE</size>", Upgrades::PriceAfter(upgrade, bought),
                                           Upgrades::PriceAfter(upgrade, bought) - Wallet::Balance());
            break;
        case Upgrades::Refusal::TopTier: buyCaption->text = "TOP TIER"; break;
    }
}
