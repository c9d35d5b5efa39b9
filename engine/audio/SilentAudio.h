#pragma once

#include "engine/audio/Audio.h"

namespace engine {

// Headless runs and builds without a mixer: requests are only recorded, and no device is opened.
class SilentAudio : public Audio {
protected:
    void Start(const Sound&, int) override {}
    void Stop(int) override {}
    void ApplyGain(float) override {}
};

}  // namespace engine
