#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundBus.h"
#include "engine/services/Service.h"

namespace engine {

class Sound;

// One sound the game asked for: a one-shot, or the start of a loop.
struct SoundRequest {
    std::string name;
    bool loop;
};

// A music loop heard now, and how loud its crossfade and the ducking leave it (0 to 1).
struct MusicTrack {
    std::string name;
    float gain;
};

// The game's sound. The effects' volume, the music's and the mute switch are kept in the key-value
// store and read back at start-up. The music crossfades from scene to scene and ducks while the game
// runs slowed down; a frame's Advance moves both on (AudioSystem calls it).
class Audio : public Service<Audio> {
public:
    static constexpr const char* volumeKey = "Volume";            // the effects', a float, 0 to 1
    static constexpr const char* musicVolumeKey = "MusicVolume";  // a float, 0 to 1
    static constexpr const char* mutedKey = "Muted";              // an int, 0 or 1
    static constexpr float defaultVolume = 0.8f;
    static constexpr float defaultMusicVolume = 0.8f;
    static constexpr float crossfadeSeconds = 1.5f;
    static constexpr float duckedGain = 0.35f;  // the music under slow motion or a pause
    static constexpr float duckSeconds = 0.3f;  // from full to ducked, and back
    static constexpr float worldFadeSeconds = 0.3f;

    virtual ~Audio() = default;

    void Play(const Sound& sound, SoundBus bus = SoundBus::World);
    // A sound that repeats until stopped, and the id that stops it (never 0, never reused).
    int StartLoop(const Sound& sound, SoundBus bus = SoundBus::World);
    // An id that is not playing (0, say, or one already stopped) is ignored.
    void StopLoop(int loop);
    // 1 plays a loop as recorded; 2 an octave up, twice as fast.
    void SetLoopPitch(int loop, float pitch);

    // Crossfades to this loop; the one playing already goes on undisturbed.
    void PlayMusic(const Sound& track);
    // A result panel: the world's sounds fade out, and new ones are not heard until the scene changes.
    void SilenceWorld();
    // The world's sounds still playing fade out, and the new scene's are heard.
    void SceneChanged();
    // Real seconds of the frame, and the game's time scale, which ducks the music below 1.
    void Advance(float realSeconds, float timeScale);

    float Volume() const { return volume; }
    float MusicVolume() const { return musicVolume; }
    bool Muted() const { return muted; }
    // Clamped to 0..1 and stored; a value that is no number is ignored.
    void SetVolume(float level);
    void SetMusicVolume(float level);
    void SetMuted(bool mute);
    void ToggleMute() { SetMuted(!muted); }

    // Every sound asked for, in order, where the backend keeps them (the silent one does, for tests
    // and dumps; a device's would only grow through a long session): empty otherwise.
    virtual const std::vector<SoundRequest>& Requests() const;
    // The names of the loops playing now, in the order they started (the music apart).
    std::vector<std::string> Looping() const;
    // The music heard now, the arriving track last.
    std::vector<MusicTrack> Music() const;
    bool WorldSilenced() const { return worldSilenced; }

    // The silent backend, for headless runs: it opens no device.
    static std::unique_ptr<Audio> CreateDefault();

protected:
    Audio();

    // Voice 0 is a one-shot; any other is a loop, until stopped.
    virtual void Start(const Sound& sound, int voice, SoundBus bus, float gain) = 0;
    // Fades the voice out over that many seconds (0: at once), then drops it.
    virtual void Stop(int voice, float fadeSeconds) = 0;
    virtual void FadeOut(SoundBus bus, float seconds) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    // What the device should hear of the effects and of the music: their volumes, or nothing while muted.
    virtual void ApplyVolumes(float effects, float music) = 0;
    void ApplyCurrentVolumes() { ApplyVolumes(muted ? 0.0f : volume, muted ? 0.0f : musicVolume); }

private:
    struct Loop {
        std::string name;
        SoundBus bus;
    };
    struct Track {
        int voice;
        std::string name;
        float fade;  // 0 silent to 1 full, along the crossfade
        bool leaving;
    };
    void ForgetWorldLoops();

    float volume = defaultVolume;
    float musicVolume = defaultMusicVolume;
    bool muted = false;
    bool worldSilenced = false;
    float duck = 1.0f;
    std::map<int, Loop> loops;
    std::vector<Track> tracks;
    static inline int lastVoice = 0;  // across backends, so an old id never stops a new backend's loop
};

}  // namespace engine
