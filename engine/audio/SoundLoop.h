#pragma once

#include <string>

#include "engine/audio/SoundEffect.h"

namespace engine {

// A sound of the world that repeats for as long as its owner runs: started when the owner is
// enabled, stopped when it is disabled, and stopped when dropped. A copy starts out stopped.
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
    // 1 as recorded; higher is faster and higher. Kept while stopped, for the next start.
    void SetPitch(float pitch);

private:
    SoundEffect sound;
    int loop = 0;
    float pitch = 1.0f;
};

}  // namespace engine
