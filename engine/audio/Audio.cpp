/*
 * Keeps the bookkeeping of loops, music tracks and volumes, and leaves the sounding to the virtual
 * calls a backend supplies. Loops and music draw their ids from one counter, so a voice id names
 * one or the other, while one-shots share voice 0 and aren't tracked. PlayMusic only marks tracks
 * as arriving or leaving; Advance has to run each frame to move their gains and drop the finished
 * ones.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Sound.h"
#include "engine/services/KeyValueStore.h"

namespace engine {

namespace {
constexpr float kStopSeconds = 0.03f;  // a loop cut off mid-wave clicks

float StoredLevel(const char* key, float fallback) { return KeyValueStore::Current().GetFloat(key, fallback, 0.0f, 1.0f);
}

// Equal power along a crossfade: the two tracks together are as loud as either alone.
float CrossfadeGain(float fade) { return std::sin(fade * std::numbers::pi_v<float> / 2.0f); }

// The step is clamped at the target, so a long frame can't overshoot: 0.9 towards 1 with a step of
// 0.2 gives 1.
float Towards(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
}  // namespace

// The stored levels are only read here. The backend isn't constructed yet, so applying them waits
// until later, as DeviceAudio::Open does.
Audio::Audio()
    : volume(StoredLevel(volumeKey, defaultVolume)),
      musicVolume(StoredLevel(musicVolumeKey, defaultMusicVolume)),
      muted(KeyValueStore::Current().GetInt(mutedKey, 0, 0, 1) != 0) {}

void Audio::Play(const Sound& sound, SoundBus bus) {
    if (bus == SoundBus::World && worldSilenced) return;
    Start(sound, 0, bus, 1.0f);
}

int Audio::StartLoop(const Sound& sound, SoundBus bus) {
    const int loop = ++lastVoice;
    // A loop asked for behind a result panel is never heard; its owner may still stop it.
    if (bus == SoundBus::World && worldSilenced) return loop;
    loops[loop] = {sound.name, bus};
    Start(sound, loop, bus, 1.0f);
    return loop;
}

void Audio::StopLoop(int loop) {
    // A loop that ForgetWorldLoops has dropped is no longer found, so its owner's late stop
    // doesn't cut the longer world fade short.
    if (loops.erase(loop)) Stop(loop, kStopSeconds);
}

void Audio::SetLoopPitch(int loop, float pitch) {
    // Zero would hold a voice on one sample and a negative pitch would move it backwards, so
    // neither gets through.
    if (loops.contains(loop) && std::isfinite(pitch) && pitch > 0.0f) SetPitch(loop, pitch);
}

void Audio::PlayMusic(const Sound& track) {
    // Only the newest track is compared; asking for one that is already leaving starts it again
    // under a new voice.
    if (!tracks.empty() && !tracks.back().leaving && tracks.back().name == track.name) return;
    for (Track& playing : tracks) playing.leaving = true;
    const int voice = ++lastVoice;
    tracks.push_back({voice, track.name, 0.0f, false});
    Start(track, voice, SoundBus::Music, 0.0f);
}

void Audio::SilenceWorld() {
    worldSilenced = true;
    ForgetWorldLoops();
    FadeOut(SoundBus::World, worldFadeSeconds);
}

void Audio::SceneChanged() {
    worldSilenced = false;
    ForgetWorldLoops();
    FadeOut(SoundBus::World, worldFadeSeconds);
}

void Audio::ForgetWorldLoops() {
    std::erase_if(loops, [](const auto& entry) { return entry.second.bus == SoundBus::World; });
}

void Audio::Advance(float realSeconds, float timeScale) {
    // The rate covers the whole 0.65 between full and ducked in 0.3 s, so a 0.1 s frame moves the
    // gain from 1 to about 0.78.
    duck = Towards(duck, timeScale < 1.0f ? duckedGain : 1.0f, realSeconds * (1.0f - duckedGain) / duckSeconds);
    const float fadeStep = realSeconds / crossfadeSeconds;
    for (Track& track : tracks) {
        track.fade = Towards(track.fade, track.leaving ? 0.0f : 1.0f, fadeStep);
        SetGain(track.voice, CrossfadeGain(track.fade) * duck);
    }
    std::erase_if(tracks, [this](const Track& track) {
        if (!track.leaving || track.fade > 0.0f) return false;
        // The voice is a loop, so without this stop it would play on silently and keep its place
        // in the mixer.
        Stop(track.voice, 0.0f);
        return true;
    });
}

void Audio::SetVolume(float level) {
    // NaN would pass through std::clamp unchanged and be stored.
    if (!std::isfinite(level)) return;
    volume = std::clamp(level, 0.0f, 1.0f);
    KeyValueStore::Current().SetFloat(volumeKey, volume);
    ApplyCurrentVolumes();
}

void Audio::SetMusicVolume(float level) {
    if (!std::isfinite(level)) return;
    musicVolume = std::clamp(level, 0.0f, 1.0f);
    KeyValueStore::Current().SetFloat(musicVolumeKey, musicVolume);
    ApplyCurrentVolumes();
}

void Audio::SetMuted(bool mute) {
    muted = mute;
    KeyValueStore::Current().SetInt(mutedKey, muted ? 1 : 0);
    ApplyCurrentVolumes();
}

const std::vector<SoundRequest>& Audio::Requests() const {
    static const std::vector<SoundRequest> none;
    return none;
}

std::vector<std::string> Audio::Looping() const {
    std::vector<std::string> names;
    for (const auto& [loop, entry] : loops) names.push_back(entry.name);
    return names;
}

std::vector<MusicTrack> Audio::Music() const {
    std::vector<MusicTrack> heard;
    for (const Track& track : tracks) heard.push_back({track.name, CrossfadeGain(track.fade) * duck});
    return heard;
}

}  // namespace engine
