/*
 * Turns clicks on the settings panel into GameSettings writes and paints the stored values back.
 * The six step methods hand a signed step to a Change method, which reads the stored value, adds
 * the step, rounds, stores and calls Show. The panel keeps no setting of its own: labels and
 * toggles are filled from GameSettings and Application::fullscreen. Full screen is also polled in
 * Update, because it can change without this panel.
 */
#include "game/flow/SettingsMenu.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "game/flow/GameSettings.h"

void SettingsMenu::Reflect(engine::Type<SettingsMenu>& type) {
    type.Field("volumeText", &SettingsMenu::volumeText)
        .Field("musicVolumeText", &SettingsMenu::musicVolumeText)
        .Field("sensitivityText", &SettingsMenu::sensitivityText)
        .Field("fullscreenToggle", &SettingsMenu::fullscreenToggle)
        .Field("aimAssistToggle", &SettingsMenu::aimAssistToggle)
        .Field("volumeStep", &SettingsMenu::volumeStep)
        .Field("sensitivityStep", &SettingsMenu::sensitivityStep)
        .Method("VolumeUp", &SettingsMenu::VolumeUp)
        .Method("VolumeDown", &SettingsMenu::VolumeDown)
        .Method("MusicUp", &SettingsMenu::MusicUp)
        .Method("MusicDown", &SettingsMenu::MusicDown)
        .Method("SensitivityUp", &SettingsMenu::SensitivityUp)
        .Method("SensitivityDown", &SettingsMenu::SensitivityDown)
        .Method("SetFullscreen", &SettingsMenu::SetFullscreen)
        .Method("SetAimAssist", &SettingsMenu::SetAimAssist);
}

void SettingsMenu::OnEnable() { Show(); }

// F11 may switch full screen while the panel is open.
void SettingsMenu::Update() {
    // The toggle is written only when it differs from the application, so a frame without a change
    // leaves it alone.
    if (fullscreenToggle && fullscreenToggle->IsOn() != engine::Application::fullscreen)
        fullscreenToggle->SetIsOn(engine::Application::fullscreen);
}

void SettingsMenu::VolumeUp() { ChangeVolume(volumeStep); }
void SettingsMenu::VolumeDown() { ChangeVolume(-volumeStep); }
void SettingsMenu::MusicUp() { ChangeMusicVolume(volumeStep); }
void SettingsMenu::MusicDown() { ChangeMusicVolume(-volumeStep); }
void SettingsMenu::SensitivityUp() { ChangeSensitivity(sensitivityStep); }
void SettingsMenu::SensitivityDown() { ChangeSensitivity(-sensitivityStep); }

void SettingsMenu::SetFullscreen(bool fullscreen) {
    // A value the application already has is dropped, so a toggle that merely follows the
    // application's state stores nothing.
    if (fullscreen != engine::Application::fullscreen) GameSettings::SetFullscreen(fullscreen);
}

void SettingsMenu::SetAimAssist(bool on) { GameSettings::SetAimAssist(on); }

// Steps land on whole multiples, so that ten steps down from 0.8 reach 0 and not a rounding above it.
void SettingsMenu::ChangeVolume(float by) {
    // With a step of 0.1, a stored 0.72 going up gives 0.82 / 0.1 = 8.2, rounded to 8, so 0.8 is
    // stored. The step is a divisor and must not be zero.
    GameSettings::SetVolume(std::round((GameSettings::Volume() + by) / volumeStep) * volumeStep);
    Show();
}

void SettingsMenu::ChangeMusicVolume(float by) {
    GameSettings::SetMusicVolume(std::round((GameSettings::MusicVolume() + by) / volumeStep) * volumeStep);
    Show();
}

void SettingsMenu::ChangeSensitivity(float by) {
    // The grid here is sensitivityStep: at 0.25, a stored 1.1 going up gives 1.35 / 0.25 = 5.4,
    // rounded to 5, so 1.25.
    GameSettings::SetDragSensitivity(std::round((GameSettings::DragSensitivity() + by) / sensitivityStep) * sensitivityStep);
    Show();
}

// Reads everything back from where it is stored, so call it after a write. A scene may leave out
// any of the widgets.
void SettingsMenu::Show() {
    if (volumeText) volumeText->text = fmt::format("{:.0f}%", GameSettings::Volume() * 100.0f);
    if (musicVolumeText) musicVolumeText->text = fmt::format("{:.0f}%", GameSettings::MusicVolume() * 100.0f);
    if (sensitivityText) sensitivityText->text = fmt::format("{:.2f}x", GameSettings::DragSensitivity());
    if (fullscreenToggle) fullscreenToggle->SetIsOn(engine::Application::fullscreen);
    if (aimAssistToggle) aimAssistToggle->SetIsOn(GameSettings::AimAssist());
}
