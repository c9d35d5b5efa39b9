#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Fault.h"

namespace engine {

// Sound on the default device through SDL: the desktop's, or the page's Web Audio in the browser,
// which starts at the player's first touch. SDL asks for each block of samples on a thread of its
// own (the page's audio callback in the browser); the mixer is locked while the game changes it.
// The sounds live as long as the asset database that loaded them, which outlives the device.
class DeviceAudio : public Audio {
public:
    static constexpr int sampleRate = 44100;

    // The device opened, or a fault naming what SDL could not do.
    static Fault Open(std::unique_ptr<Audio>& out);
    ~DeviceAudio() override;
    DeviceAudio(const DeviceAudio&) = delete;
    DeviceAudio& operator=(const DeviceAudio&) = delete;

protected:
    void Start(const Sound& sound, int voice, SoundBus bus, float gain) override;
    void Stop(int voice, float fadeSeconds) override;
    void FadeOut(SoundBus bus, float seconds) override;
    void SetGain(int voice, float gain) override;
    void SetPitch(int voice, float pitch) override;
    void ApplyVolumes(float effects, float music) override;

private:
    DeviceAudio() : mixer(sampleRate) {}
    static void Fill(void* self, unsigned char* stream, int bytes);
    template <class Change>
    void Locked(Change&& change);

    unsigned device = 0;
    Mixer mixer;
    std::vector<float> block;                    // the callback's, sized once
    std::map<const Sound*, unsigned> lastStart;  // SDL ticks of each sound's last one-shot
};

}  // namespace engine
