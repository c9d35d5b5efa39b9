#pragma once

#include <map>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer on the default device: the desktop's, or the page's Web Audio in the
// browser, which starts at the player's first touch. Each sound is decoded into the device's
// format the first time it plays; the sounds live as long as the asset database that loaded them,
// which outlives the window.
class MixerAudio : public Audio {
public:
    // The device opened, or a fault naming what SDL could not do.
    static Fault Open(std::unique_ptr<Audio>& out);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

protected:
    void Start(const Sound& sound, int loop) override;
    void Stop(int loop) override;
    void ApplyGain(float gain) override;

private:
    MixerAudio() = default;
    Mix_Chunk* ChunkOf(const Sound& sound);

    std::map<const Sound*, Mix_Chunk*> chunks;  // null for a sound the mixer could not decode
    std::map<const Sound*, unsigned> lastStart;  // SDL ticks of each sound's last one-shot
    std::map<int, int> channels;                 // of the loops playing
};

}  // namespace engine
