/*
 * Tries the real device first and falls back to the silent backend, so the caller gets an Audio
 * either way.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/DeviceAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Audio> OpenAudioDevice() {
    std::unique_ptr<Audio> audio;
    if (Fault fault = DeviceAudio::Open(audio)) {
        Log::Warning("no sound: {}", *fault);
        return std::make_unique<SilentAudio>();
    }
    return audio;
}

}  // namespace engine
