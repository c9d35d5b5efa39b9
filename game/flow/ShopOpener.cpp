/*
 * Opens the shop directly when one is set; otherwise completes the level and loads the start
 * screen's scene. The request survives the load in the static openOnArrival, which an opener with
 * a shop consumes in Start.
 */
#include "game/flow/ShopOpener.h"

#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"
#include "game/flow/LevelManager.h"
#include "game/flow/StartScreen.h"

namespace {
constexpr int kLoadingScene = 0;  // where the start screen stands
}  // namespace

void ShopOpener::Reflect(engine::Type<ShopOpener>& type) {
    type.Field("shop", &ShopOpener::shop).Static("openOnArrival", &ShopOpener::openOnArrival);
}

void ShopOpener::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        const engine::Ref<ShopOpener> self = *this;
        button->onClick.AddListener([self] {
            if (self) self->Open();
        });
    }
    if (shop && openOnArrival) {
        // Cleared first, so that a later arrival does not open the shop again.
        openOnArrival = false;
        shop->Open();
    }
}

void ShopOpener::Open() {
    click.Play();
    engine::Haptics::Current().Play(engine::HapticType::Selection, true);
    if (shop) {
        shop->Open();
        return;
    }
    LevelManager::CompleteLevel();
    // Both flags must be set before the load: StartScreen::Awake hides the screen unless
    // awaitingStart is true.
    StartScreen::awaitingStart = true;
    openOnArrival = true;
    engine::Scenes().LoadScene(kLoadingScene);
}
