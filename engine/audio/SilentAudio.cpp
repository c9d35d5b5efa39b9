/*
 * Makes the silent backend the default Audio; its Start only records the name and loop flag.
 */
#include "engine/audio/SilentAudio.h"

#include "engine/audio/Sound.h"

namespace engine {

std::unique_ptr<Audio> Audio::CreateDefault() { return std::make_unique<SilentAudio>(); }

void SilentAudio::Start(const Sound& sound, int loop) { requests.push_back({sound.name, loop != 0}); }

}  // namespace engine
