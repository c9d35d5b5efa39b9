#include "game/flow/PauseMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/TimeOwner.h"
#include "engine/input/Input.h"
#include "game/flow/LevelManager.h"
#include "game/flow/TimeClaim.h"
#include "game/flow/UIInstance.h"
#include "game/flow/UiPointer.h"

void PauseMenu::Reflect(engine::Type<PauseMenu>& type) {
    type.Field("menu", &PauseMenu::menu)
        .Field("settings", &PauseMenu::settings)
        .State("paused", [](const PauseMenu& pause) { return engine::Json(pause.paused); })
        .Method("Pause", &PauseMenu::Pause)
        .Method("Resume", &PauseMenu::Resume)
        .Method("Restart", &PauseMenu::Restart)
        .Method("OpenSettings", &PauseMenu::OpenSettings)
        .Method("CloseSettings", &PauseMenu::CloseSettings)
        .Method("Quit", &PauseMenu::Quit);
}

// Esc steps back: from the settings to the menu, from the menu to the game. A result panel has
// buttons of its own and nothing left to pause.
void PauseMenu::Update() {
    if (!engine::Input::KeyPressed("Escape")) return;
    if (!paused && UIInstance::instance && UIInstance::instance->ShowsAPanel()) return;
    if (!paused) Pause();
    else if (settings && settings->IsActiveInHierarchy()) CloseSettings();
    else Resume();
}

// A scene left while paused must not take the stopped time into the next one.
void PauseMenu::OnDestroy() {
    if (paused) HandBackTheGame();
}

void PauseMenu::Pause() {
    if (paused) return;
    paused = true;
    // Over every slow motion: one that changes while the menu is open (a bullet camera ending in
    // real time) changes the time the game resumes at, and the time itself stays stopped.
    engine::TimeOwner::Claim(TimeClaim::Pause, 0.0f);
    HoldPointerForUi(true);
    if (menu) menu->SetActive(true);
}

void PauseMenu::Resume() {
    if (!paused) return;
    HandBackTheGame();
    if (settings) settings->SetActive(false);
    if (menu) menu->SetActive(false);
}

// The reloaded level starts at normal speed, whatever slow motion it was paused in: no claim on
// the time outlives its scene.
void PauseMenu::Restart() {
    Resume();
    LevelManager::RestartLevel();
}

void PauseMenu::OpenSettings() {
    if (menu) menu->SetActive(false);
    if (settings) settings->SetActive(true);
}

void PauseMenu::CloseSettings() {
    if (settings) settings->SetActive(false);
    if (menu) menu->SetActive(paused);
}

void PauseMenu::Quit() { engine::Application::Quit(); }

void PauseMenu::HandBackTheGame() {
    paused = false;
    engine::TimeOwner::Release(TimeClaim::Pause);
    HoldPointerForUi(false);
}
