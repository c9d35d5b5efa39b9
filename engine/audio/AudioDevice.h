#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

// The sound of a windowed run: the mixer on the default device where the build has the mixer and
// the device opens; silent otherwise, with the reason logged, for the game plays on without it.
std::unique_ptr<Audio> OpenAudioDevice();

}  // namespace engine
