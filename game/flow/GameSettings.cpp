/*
 * Reads and writes the player's settings, holding no copy of its own: getters go to the key-value
 * store on each call. Float settings are brought into range both when read and when set. The
 * setters differ in where a value goes: volumes go to the audio, the drag sensitivity to the store
 * and the input system, the aim assist to the store alone. SetFullscreen changes only the
 * application's flag, and storing that state is a separate call.
 */
#include "game/flow/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/services/KeyValueStore.h"

namespace {

constexpr const char* kDragKey = "DragSensitivity";
constexpr const char* kFullscreenKey = "Fullscreen";
// Read while the finger drags: kept as a string so that no read makes one.
const std::string kAimAssistKey = "AimAssist";

// A stored value from a damaged or hand-edited file still gives a usable setting.
float Sane(float value, float lowest, float highest, float fallback) {
    // The finite test comes first because clamp would let NaN through. An infinite value also
    // takes the fallback, not the nearest bound: as a drag sensitivity, 9 becomes 4, but infinity
    // becomes 1.
    return std::isfinite(value) ? std::clamp(value, lowest, highest) : fallback;
}

void ApplyDragSensitivity(float sensitivity) {
    // With no input system the value is dropped here; a stored one is applied again by the next
    // Awake.
    if (auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) input->axisSensitivity = sensitivity;
}

}  // namespace

void GameSettings::Reflect(engine::Type<GameSettings>& type) {
    type.StaticMethod("SetVolume", &GameSettings::SetVolume)
        .StaticMethod("SetMusicVolume", &GameSettings::SetMusicVolume)
        .StaticMethod("SetDragSensitivity", &GameSettings::SetDragSensitivity)
        .StaticMethod("SetAimAssist", &GameSettings::SetAimAssist)
        .StaticMethod("SetFullscreen", &GameSettings::SetFullscreen);
}

void GameSettings::Awake() { ApplyDragSensitivity(DragSensitivity()); }

void GameSettings::Update() {
    // Toggles from the application's flag, not from the stored state, which may differ from it.
    if (engine::Input::KeyPressed("F11")) SetFullscreen(!engine::Application::fullscreen);
}

float GameSettings::Volume() {
    return Sane(engine::KeyValueStore::Current().GetFloat(engine::Audio::volumeKey, kDefaultVolume), 0.0f, 1.0f,
                kDefaultVolume);
}

void GameSettings::SetVolume(float volume) {
    // The sound follows at once; the audio keeps the value in the store for the next launch.
    engine::Audio::Current().SetVolume(Sane(volume, 0.0f, 1.0f, kDefaultVolume));
}

float GameSettings::MusicVolume() {
    return Sane(engine::KeyValueStore::Current().GetFloat(engine::Audio::musicVolumeKey, kDefaultMusicVolume), 0.0f, 1.0f,
                kDefaultMusicVolume);
}

void GameSettings::SetMusicVolume(float volume) {
    engine::Audio::Current().SetMusicVolume(Sane(volume, 0.0f, 1.0f, kDefaultMusicVolume));
}

float GameSettings::DragSensitivity() {
    return Sane(engine::KeyValueStore::Current().GetFloat(kDragKey, 1.0f), kSlowestDrag, kFastestDrag, 1.0f);
}

void GameSettings::SetDragSensitivity(float sensitivity) {
    // The store and the input get the same corrected value, so the next scene's Awake applies
    // exactly what is in force now.
    const float kept = Sane(sensitivity, kSlowestDrag, kFastestDrag, 1.0f);
    engine::KeyValueStore::Current().SetFloat(kDragKey, kept);
    ApplyDragSensitivity(kept);
}

bool GameSettings::AimAssist() { return engine::KeyValueStore::Current().GetInt(kAimAssistKey, 1) != 0; }

void GameSettings::SetAimAssist(bool on) { engine::KeyValueStore::Current().SetInt(kAimAssistKey, on ? 1 : 0); }

bool GameSettings::StoredFullscreen() { return engine::KeyValueStore::Current().GetInt(kFullscreenKey, 0) != 0; }

void GameSettings::StoreFullscreen(bool fullscreen) { engine::KeyValueStore::Current().SetInt(kFullscreenKey, fullscreen ? 1 : 0); }

void GameSettings::SetFullscreen(bool fullscreen) { engine::Application::fullscreen = fullscreen; }
