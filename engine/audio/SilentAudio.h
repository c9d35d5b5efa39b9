#pragma once

#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// Headless runs and builds without a device: no device is opened, and every sound asked for is
// recorded, so that tests and dumps can see what a player would have heard.
class SilentAudio : public Audio {
public:
    const std::vector<SoundRequest>& Requests() const override { return requests; }

protected:
    void Start(const Sound& sound, int voice, SoundBus bus, float gain) override;
    void Stop(int, float) override {}
    void FadeOut(SoundBus, float) override {}
    void SetGain(int, float) override {}
    void SetPitch(int, float) override {}
    void ApplyVolumes(float, float) override {}

private:
    std::vector<SoundRequest> requests;
};

}  // namespace engine
