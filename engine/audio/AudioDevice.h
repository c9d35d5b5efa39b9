#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

// The sound of a windowed run (the desktop's, or the page's in the browser): the mixer on the
// default device; silent, with the reason logged, where none opens, for the game plays on without it.
std::unique_ptr<Audio> OpenAudioDevice();

}  // namespace engine
