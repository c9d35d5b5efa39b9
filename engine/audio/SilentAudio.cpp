#include "engine/audio/SilentAudio.h"

namespace engine {

std::unique_ptr<Audio> Audio::CreateDefault() { return std::make_unique<SilentAudio>(); }

}  // namespace engine
