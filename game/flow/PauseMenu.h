#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

// Esc stops the game under a menu: resume, restart the level, settings, quit. While the menu is
// open the game's time stands still and only the menu gets the pointer; resuming gives the game
// back the time scale of the claims beneath the pause, slow motion included.
class PauseMenu : public engine::Behaviour {
public:
    static void Reflect(engine::Type<PauseMenu>& type);

    engine::Ref<engine::GameObject> menu;      // the pause panel
    engine::Ref<engine::GameObject> settings;  // the settings panel, opened from the menu

    void Update() override;
    void OnDestroy() override;

    bool IsPaused() const { return paused; }
    void Pause();
    void Resume();
    void Restart();
    void OpenSettings();
    void CloseSettings();
    void Quit();

private:
    void HandBackTheGame();

    bool paused = false;
};
