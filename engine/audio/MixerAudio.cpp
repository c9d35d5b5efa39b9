/*
 * Plays sounds through mixer channels, decoding each into a chunk that is cached by the sound's
 * address. Loops hold their channel until stopped and are tracked by id; one-shots take any free
 * channel and are forgotten. The gain is set on all channels together.
 */
#include "engine/audio/MixerAudio.h"

#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/audio/Sound.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kChannels = 24;        // enough for a burst of hits and groans over two loops
constexpr Uint32 kSameSoundMs = 30;  // one sound started again sooner only gets louder: skipped
}  // namespace

Fault MixerAudio::Open(std::unique_ptr<Audio>& out) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fmt::format("SDL audio: {}", SDL_GetError());
    // The subsystem is already up here, so a failure has to shut it down again; after this point
    // the destructor does both.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const Fault fault = fmt::format("SDL_mixer: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fault;
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    audio->ApplyGain(audio->Gain());
    out = std::move(audio);
    return {};
}

MixerAudio::~MixerAudio() {
    // Channels stop before their chunks are freed, and chunks go before the device closes.
    Mix_HaltChannel(-1);
    for (const auto& [sound, chunk] : chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkOf(const Sound& sound) {
    if (auto found = chunks.find(&sound); found != chunks.end()) return found->second;
    // The 1 makes the mixer free the stream wrapper, not the sound's own bytes.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(sound.wav.data(), static_cast<int>(sound.wav.size())), 1);
    if (!chunk) Log::Error("sound '{}': the mixer cannot decode it: {}", sound.name, Mix_GetError());
    // A failed decode is cached as null too, so it is logged once and not retried.
    return chunks[&sound] = chunk;
}

void MixerAudio::Start(const Sound& sound, int loop) {
    Mix_Chunk* chunk = ChunkOf(sound);
    if (!chunk) return;
    if (loop) {
        const int channel = Mix_PlayChannel(-1, chunk, -1);
        if (channel >= 0) channels[loop] = channel;
        return;
    }
    const Uint32 now = SDL_GetTicks();
    // Counted from the last accepted start: of requests at 0, 20 and 35 ms, the one at 20 is
    // skipped and the one at 35 plays. Unsigned subtraction survives the tick counter wrapping.
    if (auto last = lastStart.find(&sound); last != lastStart.end() && now - last->second < kSameSoundMs) return;
    lastStart[&sound] = now;
    Mix_PlayChannel(-1, chunk, 0);  // every channel busy: this one is not heard
}

void MixerAudio::Stop(int loop) {
    if (auto found = channels.find(loop); found != channels.end()) {
        Mix_HaltChannel(found->second);
        channels.erase(found);
    }
}

// The mixer takes whole steps up to 128: a gain of 0.8 gives 102.4, rounded to 102.
void MixerAudio::ApplyGain(float gain) { Mix_Volume(-1, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME))); }

}  // namespace engine
