#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/services/KeyValueStore.h"

namespace engine {

Audio::Audio() {
    const KeyValueStore& store = KeyValueStore::Current();
    volume = store.GetFloat(volumeKey, defaultVolume, 0.0f, 1.0f);
    muted = store.GetInt(mutedKey, 0, 0, 1) != 0;
}

void Audio::Play(const Sound& sound) { Start(sound, 0); }

int Audio::StartLoop(const Sound& sound) {
    const int loop = ++lastLoop;
    loops[loop] = sound.name;
    Start(sound, loop);
    return loop;
}

void Audio::StopLoop(int loop) {
    if (loops.erase(loop)) Stop(loop);
}

void Audio::SetVolume(float level) {
    if (!std::isfinite(level)) return;
    volume = std::clamp(level, 0.0f, 1.0f);
    KeyValueStore::Current().SetFloat(volumeKey, volume);
    ApplyGain(Gain());
}

void Audio::SetMuted(bool mute) {
    muted = mute;
    KeyValueStore::Current().SetInt(mutedKey, muted ? 1 : 0);
    ApplyGain(Gain());
}

const std::vector<SoundRequest>& Audio::Requests() const {
    static const std::vector<SoundRequest> none;
    return none;
}

std::vector<std::string> Audio::Looping() const {
    std::vector<std::string> names;
    for (const auto& [loop, name] : loops) names.push_back(name);
    return names;
}

}  // namespace engine
