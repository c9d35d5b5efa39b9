/*
 * Holds the playing voices in a vector and sums them block by block. Start adds a voice, and the
 * setters and fades only note targets and steps, which take effect in the next Mix. Mix moves the
 * bus gains, lets Add render each voice, drops those that have ended and runs the limiter over the
 * sum. There is no locking here, so a caller that mixes on another thread must keep the calls
 * apart.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Sound.h"

namespace engine {

Mixer::Mixer(int sampleRate) : rate(sampleRate), limiter(sampleRate) { voices.reserve(maxVoices); }

// Copies of one sound over each other add up like noise, by the square root of their count: each
// new one comes in that much quieter, so that a gun held down is little louder than its first shot.
void Mixer::Start(const Sound& sound, int voice, SoundBus bus, float gain) {
    // A refused loop leaves no voice behind, so later calls with its id find nothing and do
    // nothing. Staying within the reserved size also means push_back never reallocates.
    if (sound.samples.empty() || voices.size() >= maxVoices) return;
    const auto playing = std::count_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.sound == &sound; });
    // With three copies playing, a fourth starts at 1/sqrt(4), half the gain asked for.
    const float stacked = gain / std::sqrt(1.0f + static_cast<float>(playing));
    voices.push_back({&sound, voice, bus, 0.0, 1.0f, stacked, stacked});
}

Mixer::Voice* Mixer::Find(int voice) {
    auto found = std::find_if(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
    return found == voices.end() ? nullptr : &*found;
}

void Mixer::Stop(int voice, float fadeSeconds) {
    if (fadeSeconds <= 0.0f) {
        std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
        return;
    }
    // At 44100 Hz a fade of 0.03 s takes 1323 samples, each lowering `fade` by 1/1323.
    if (Voice* found = Find(voice)) found->fadeStep = 1.0f / (fadeSeconds * static_cast<float>(rate));
}

void Mixer::FadeOut(SoundBus bus, float seconds) {
    // The larger step wins, so a voice already fading out faster isn't slowed down.
    for (Voice& voice : voices)
        if (voice.bus == bus) voice.fadeStep = std::max(voice.fadeStep, 1.0f / (seconds * static_cast<float>(rate)));
}

void Mixer::SetGain(int voice, float gain) {
    if (Voice* found = Find(voice)) found->targetGain = gain;
}

void Mixer::SetPitch(int voice, float pitch) {
    if (Voice* found = Find(voice)) found->pitch = pitch;
}

void Mixer::SetBusGain(SoundBus bus, float gain) { buses[static_cast<std::size_t>(bus)].target = gain; }

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    // Returning before the bus gains move keeps a pending change for the next real block to glide
    // over.
    if (out.empty()) return;
    std::array<float, kSoundBuses> from{};
    for (std::size_t bus = 0; bus < buses.size(); ++bus) {
        from[bus] = buses[bus].gain;
        buses[bus].gain = buses[bus].target;
    }
    std::size_t kept = 0;
    for (Voice& voice : voices) {
        const auto bus = static_cast<std::size_t>(voice.bus);
        // Surviving voices are shifted down in place, in order; `kept` never passes the voice
        // being read.
        if (Add(voice, out, from[bus] * headroom, buses[bus].gain * headroom)) voices[kept++] = voice;
    }
    voices.resize(kept);
    limiter.Process(out);
}

bool Mixer::Add(Voice& voice, std::span<float> out, float busFrom, float busTo) {
    const std::vector<float>& samples = voice.sound->samples;
    const double length = static_cast<double>(samples.size());
    const bool loops = voice.id != 0;
    // Source samples per output sample: a 22050 Hz sound on a 44100 Hz device at pitch 2 advances
    // by exactly 1.
    const double step = static_cast<double>(voice.sound->rate) / rate * voice.pitch;
    const float frames = static_cast<float>(out.size());
    const float gainFrom = voice.gain * busFrom, gainTo = voice.targetGain * busTo;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (voice.position >= length) {
            if (!loops) return false;
            // Subtracting the length keeps the fraction, so a 100-sample loop at 100.4 goes on
            // from 0.4 without a jump.
            voice.position -= length;
        }
        const auto index = static_cast<std::size_t>(voice.position);
        const float within = static_cast<float>(voice.position - static_cast<double>(index));
        // A loop's last sample leads into its first; a one-shot's into silence.
        const float next = index + 1 < samples.size() ? samples[index + 1] : (loops ? samples[0] : 0.0f);
        const float sample = samples[index] + (next - samples[index]) * within;
        // The ramp stops one step short of its end value, which is where the next block begins.
        const float gain = gainFrom + (gainTo - gainFrom) * (static_cast<float>(i) / frames);
        if (voice.fadeStep > 0.0f) {
            voice.fade -= voice.fadeStep;
            if (voice.fade <= 0.0f) return false;
        }
        out[i] += sample * gain * voice.fade;
        voice.position += step;
    }
    voice.gain = voice.targetGain;
    return true;
}

}  // namespace engine
