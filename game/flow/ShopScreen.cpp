/*
 * Connects each card's button to a purchase and repaints the cards from the store. Open activates
 * the object, which brings OnEnable and so fresh cards; Buy repaints them too.
 */
#include "game/flow/ShopScreen.h"

#include "engine/core/GameObject.h"
#include "engine/services/Haptics.h"

void ShopScreen::Reflect(engine::Type<ShopScreen>& type) {
    type.Field("cards", &ShopScreen::cards)
        .Method("Open", &ShopScreen::Open)
        .Method("Close", &ShopScreen::Close)
        .Method("Buy", &ShopScreen::Buy);
}

void ShopScreen::Start() {
    // The buttons may outlive this component, and their listeners with them.
    const engine::Ref<ShopScreen> self = *this;
    for (const engine::Ref<ShopCard>& card : cards) {
        if (!card || !card->buy) continue;
        // Copied at Start, so the button goes on buying this line even if the card's upgrade field
        // changes later.
        const Upgrade line = card->upgrade;
        card->buy->onClick.AddListener([self, line] {
            if (self) self->Buy(line);
        });
    }
}

void ShopScreen::OnEnable() { ShowCards(); }

void ShopScreen::Open() { GetGameObject().SetActive(true); }

void ShopScreen::Close() { GetGameObject().SetActive(false); }

void ShopScreen::Buy(Upgrade line) {
    if (Upgrades::Buy(line)) {
        bought.Play();
        engine::Haptics::Current().Play(engine::HapticType::Medium, true);
    } else {
        refused.Play();
        engine::Haptics::Current().Play(engine::HapticType::Warning, true);
    }
    // All cards are repainted, since one purchase lowers the balance the others are judged
    // against.
    ShowCards();
}

void ShopScreen::ShowCards() {
    for (const engine::Ref<ShopCard>& card : cards)
        if (card) card->Show();
}
