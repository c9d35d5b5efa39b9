#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/SoundBus.h"

namespace engine {

class Sound;

// Sums the sounds playing into one channel at the device's rate: each voice resampled to its pitch
// and scaled by its own gain and its bus's, all of them with headroom, then through the limiter, so
// that a burst of gunfire over the music never clips. Gains glide over one block instead of
// jumping, which would click. It allocates nothing while it mixes; the sounds must outlive it.
class Mixer {
public:
    static constexpr int maxVoices = 32;  // enough for a burst of hits and groans over the loops and the music
    static constexpr float headroom = 0.5f;  // -6 dB before the limiter: a few loud sounds meet unlimited

    explicit Mixer(int sampleRate);

    // Voice 0 is a one-shot; another id a loop. Every voice busy: not heard. A sound started over
    // copies of itself still playing starts quieter.
    void Start(const Sound& sound, int voice, SoundBus bus, float gain);
    void Stop(int voice, float fadeSeconds);
    void FadeOut(SoundBus bus, float seconds);
    void SetGain(int voice, float gain);
    void SetPitch(int voice, float pitch);
    void SetBusGain(SoundBus bus, float gain);

    // Overwrites the block with the next samples.
    void Mix(std::span<float> out);
    int Voices() const { return static_cast<int>(voices.size()); }

private:
    struct Voice {
        const Sound* sound;
        int id;
        SoundBus bus;
        double position = 0.0;  // in the sound's samples
        float pitch = 1.0f;
        float gain, targetGain;
        float fadeStep = 0.0f;  // per output sample, while fading out
        float fade = 1.0f;
    };
    struct Bus {
        float gain = 1.0f, target = 1.0f;
    };

    Voice* Find(int voice);
    // False once a one-shot has run out or a fade has ended.
    bool Add(Voice& voice, std::span<float> out, float busFrom, float busTo);

    int rate;
    std::vector<Voice> voices;
    std::array<Bus, kSoundBuses> buses;
    Limiter limiter;
};

}  // namespace engine
