/*
 * Makes the default audio one that plays nothing and appends each started sound's name to a list.
 */
#include "engine/audio/SilentAudio.h"

#include "engine/audio/Sound.h"

namespace engine {

std::unique_ptr<Audio> Audio::CreateDefault() { return std::make_unique<SilentAudio>(); }

void SilentAudio::Start(const Sound& sound, int voice, SoundBus, float) { requests.push_back({sound.name, voice != 0}); }

}  // namespace engine
