#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

class Sound;

// One sound the game asked for: a one-shot, or the start of a loop.
struct SoundRequest {
    std::string name;
    bool loop;
};

// The game's sound. The volume and the mute switch are kept in the key-value store and read back
// at start-up.
class Audio : public Service<Audio> {
public:
    static constexpr const char* volumeKey = "Volume";  // a float, 0 to 1
    static constexpr const char* mutedKey = "Muted";    // an int, 0 or 1
    static constexpr float defaultVolume = 0.8f;

    virtual ~Audio() = default;

    void Play(const Sound& sound);
    // A sound that repeats until stopped, and the id that stops it (never 0, never reused).
    int StartLoop(const Sound& sound);
    // An id that is not playing (0, say, or one already stopped) is ignored.
    void StopLoop(int loop);

    float Volume() const { return volume; }
    bool Muted() const { return muted; }
    // Clamped to 0..1 and stored; a value that is no number is ignored.
    void SetVolume(float level);
    void SetMuted(bool mute);
    void ToggleMute() { SetMuted(!muted); }

    // Every sound asked for, in order, where the backend keeps them (the silent one does, for tests
    // and dumps; a device's would only grow through a long session): empty otherwise.
    virtual const std::vector<SoundRequest>& Requests() const;
    // The names of the loops playing now, in the order they started.
    std::vector<std::string> Looping() const;

    // The silent backend, for headless runs: it opens no device.
    static std::unique_ptr<Audio> CreateDefault();

protected:
    Audio();
    // What the device should hear: the volume, or nothing while muted.
    float Gain() const { return muted ? 0.0f : volume; }

    virtual void Start(const Sound& sound, int loop) = 0;  // loop 0: a one-shot
    virtual void Stop(int loop) = 0;
    virtual void ApplyGain(float gain) = 0;

private:
    float volume = defaultVolume;
    bool muted = false;
    std::map<int, std::string> loops;
    static inline int lastLoop = 0;  // across backends, so an old id never stops a new backend's loop
};

}  // namespace engine
