#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// The player's settings, kept in the store: the effects' and the music's volumes, the drag
// sensitivity, the aim assist and full screen.
// The menu of every scene carries one: it hands the stored drag sensitivity to the input when the
// scene starts, and F11 switches full screen in any scene.
class GameSettings : public engine::Behaviour {
public:
    static void Reflect(engine::Type<GameSettings>& type);

    void Awake() override;
    void Update() override;

    // 0 (silent) to 1.
    static float Volume();
    static void SetVolume(float volume);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    // How far the crosshair or the scope moves per pointer move: 1 as designed.
    static float DragSensitivity();
    static void SetDragSensitivity(float sensitivity);
    // Whether the street crosshair is eased towards heads near it while the finger drags; on
    // unless the player has switched it off, since the game is made for a finger.
    static bool AimAssist();
    static void SetAimAssist(bool on);
    // The state the window last reached, which the next launch opens in. Setting it asks the window
    // to follow; the window's run stores what it reached (StoreFullscreen), never the request.
    static bool StoredFullscreen();
    static void StoreFullscreen(bool fullscreen);
    static void SetFullscreen(bool fullscreen);

    static constexpr float kDefaultVolume = engine::Audio::defaultVolume;
    static constexpr float kDefaultMusicVolume = engine::Audio::defaultMusicVolume;
    static constexpr float kSlowestDrag = 0.25f;
    static constexpr float kFastestDrag = 4.0f;
};
