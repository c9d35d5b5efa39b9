#include "engine/audio/AudioDevice.h"

#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

#ifdef HORDE_AUDIO_MIXER
#include "engine/audio/mixer/MixerAudio.h"
#endif

namespace engine {

std::unique_ptr<Audio> OpenAudioDevice() {
#ifdef HORDE_AUDIO_MIXER
    std::unique_ptr<Audio> audio;
    if (Fault fault = MixerAudio::Open(audio)) {
        Log::Warning("no sound: {}", *fault);
        return std::make_unique<SilentAudio>();
    }
    return audio;
#else
    return std::make_unique<SilentAudio>();  // this build has no mixer
#endif
}

}  // namespace engine
