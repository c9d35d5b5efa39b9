/*
 * Connects Audio's backend calls to a Mixer that SDL drives from its audio callback. The game's
 * side changes the mixer through Locked, while Fill pulls samples from it on SDL's side and
 * converts them to 16 bits. Open sets up everything the callback touches before it unpauses the
 * device.
 */
#include "engine/audio/DeviceAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <fmt/format.h>

namespace engine {

namespace {
constexpr Uint16 kBlockFrames = 1024;
constexpr Uint32 kSameSoundMs = 30;  // one sound started again sooner only gets louder: skipped
}  // namespace

Fault DeviceAudio::Open(std::unique_ptr<Audio>& out) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fmt::format("SDL audio: {}", SDL_GetError());
    std::unique_ptr<DeviceAudio> audio(new DeviceAudio());
    audio->block.resize(kBlockFrames);
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBlockFrames;
    wanted.callback = &DeviceAudio::Fill;
    // The callback keeps this raw pointer. It stays valid when `out` takes ownership, because
    // moving a unique_ptr doesn't move the object.
    wanted.userdata = audio.get();
    // SDL converts to whatever the device plays, so the mixer always sees this format.
    audio->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audio->device == 0) {
        // The message is taken before the reset, whose destructor makes further SDL calls. With no
        // device that destructor still undoes the SDL_InitSubSystem above.
        const Fault fault = fmt::format("SDL audio device: {}", SDL_GetError());
        audio.reset();
        return fault;
    }
    // A new device starts paused, so the stored volumes are in place before the first block is
    // mixed.
    audio->ApplyCurrentVolumes();
    SDL_PauseAudioDevice(audio->device, 0);
    out = std::move(audio);
    return {};
}

DeviceAudio::~DeviceAudio() {
    // Closing comes first so that no callback can run while the mixer and block are destroyed.
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DeviceAudio::Fill(void* self, unsigned char* stream, int bytes) {
    auto& audio = *static_cast<DeviceAudio*>(self);
    auto* out = reinterpret_cast<Sint16*>(stream);
    const std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(Sint16);
    for (std::size_t done = 0; done < frames;) {
        // A request larger than the block is mixed in pieces: 2500 frames become 1024, 1024 and
        // 452, with no allocation.
        const std::size_t count = std::min(frames - done, audio.block.size());
        const std::span<float> part(audio.block.data(), count);
        audio.mixer.Mix(part);
        for (std::size_t i = 0; i < count; ++i)
            out[done + i] = static_cast<Sint16>(std::lround(std::clamp(part[i], -1.0f, 1.0f) * 32767.0f));
        done += count;
    }
}

template <class Change>
void DeviceAudio::Locked(Change&& change) {
    SDL_LockAudioDevice(device);
    change();
    SDL_UnlockAudioDevice(device);
}

void DeviceAudio::Start(const Sound& sound, int voice, SoundBus bus, float gain) {
    if (!voice) {
        const Uint32 now = SDL_GetTicks();
        // A skipped start doesn't renew the time: after one at 100 ms, 120 is skipped and 135
        // plays. Unsigned subtraction keeps the gap right when the tick counter wraps.
        if (auto last = lastStart.find(&sound); last != lastStart.end() && now - last->second < kSameSoundMs) return;
        lastStart[&sound] = now;
    }
    Locked([&] { mixer.Start(sound, voice, bus, gain); });
}

void DeviceAudio::Stop(int voice, float fadeSeconds) {
    Locked([&] { mixer.Stop(voice, fadeSeconds); });
}

void DeviceAudio::FadeOut(SoundBus bus, float seconds) {
    Locked([&] { mixer.FadeOut(bus, seconds); });
}

void DeviceAudio::SetGain(int voice, float gain) {
    Locked([&] { mixer.SetGain(voice, gain); });
}

void DeviceAudio::SetPitch(int voice, float pitch) {
    Locked([&] { mixer.SetPitch(voice, pitch); });
}

void DeviceAudio::ApplyVolumes(float effects, float music) {
    // One lock covers all three buses, so no block is mixed with only some of them changed.
    Locked([&] {
        mixer.SetBusGain(SoundBus::World, effects);
        mixer.SetBusGain(SoundBus::Interface, effects);
        mixer.SetBusGain(SoundBus::Music, music);
    });
}

}  // namespace engine
