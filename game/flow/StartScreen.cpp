#include "game/flow/StartScreen.h"

#include "engine/core/GameObject.h"

void StartScreen::Reflect(engine::Type<StartScreen>& type) {
    type.Field("loading", &StartScreen::loading)
        .Static("awaitingStart", &StartScreen::awaitingStart)
        .Method("Begin", &StartScreen::Begin);
}

// The loading scene's first frame would start loading the level: the screen holds it off first.
void StartScreen::Awake() {
    if (!awaitingStart) {
        GetGameObject().SetActive(false);
        return;
    }
    if (loading) loading->SetEnabled(false);
}

void StartScreen::Begin() {
    awaitingStart = false;
    if (loading) loading->SetEnabled(true);
    GetGameObject().SetActive(false);
}
