#pragma once

#include <string>

#include "engine/audio/SoundEffect.h"

namespace engine {

// A sound that repeats for as long as its owner runs: started when the owner is enabled, stopped
// when it is disabled, and stopped when dropped. A copy starts out stopped.
class SoundLoop {
public:
    explicit SoundLoop(std::string soundName) : sound(std::move(soundName)) {}
    SoundLoop(const SoundLoop& other) : sound(other.sound) {}
    SoundLoop& operator=(const SoundLoop&) = delete;
    ~SoundLoop() { Stop(); }

    // Playing already: nothing.
    void Start();
    void Stop();
    bool Playing() const { return loop != 0; }

private:
    SoundEffect sound;
    int loop = 0;
};

}  // namespace engine
