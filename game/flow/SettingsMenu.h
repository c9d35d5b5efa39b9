#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

// The settings panel: the effects' and the music's volumes and the drag sensitivity in steps, the
// aim assist and full screen on toggles. Every change
// is stored at once (GameSettings) and shown in the panel's labels.
class SettingsMenu : public engine::Behaviour {
public:
    static void Reflect(engine::Type<SettingsMenu>& type);

    engine::Ref<engine::Label> volumeText;
    engine::Ref<engine::Label> musicVolumeText;
    engine::Ref<engine::Label> sensitivityText;
    engine::Ref<engine::Toggle> fullscreenToggle;
    engine::Ref<engine::Toggle> aimAssistToggle;
    float volumeStep = 0.1f;
    float sensitivityStep = 0.25f;

    void OnEnable() override;
    void Update() override;

    void VolumeUp();
    void VolumeDown();
    void MusicUp();
    void MusicDown();
    void SensitivityUp();
    void SensitivityDown();
    void SetFullscreen(bool fullscreen);
    void SetAimAssist(bool on);

private:
    void ChangeVolume(float by);
    void ChangeMusicVolume(float by);
    void ChangeSensitivity(float by);
    void Show();
};
