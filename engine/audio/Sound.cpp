/*
 * Turns WAV bytes into one channel of float samples and looks sounds up by name. Find registers
 * Read as the loader for .wav files before it asks the current database for a name. Read passes
 * the file's bytes to Decode, and a fault from there goes to the load site, leaving a null result.
 */
#include "engine/audio/Sound.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"

namespace engine {

// SDL reads a WAV without its audio subsystem running, so headless runs check the files too.
Fault Sound::Decode(const std::vector<unsigned char>& wav, Sound& out) {
    // A compressed loop fills its last block up; its fact chunk says where the loop really ends.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    SDL_AudioSpec wave{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &wave, &data, &bytes))
        return fmt::format("not a WAV file SDL can read: {}", SDL_GetError());
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, wave.format, wave.channels, wave.freq, AUDIO_F32SYS, 1, wave.freq) < 0) {
        SDL_FreeWAV(data);
        return fmt::format("a WAV file SDL cannot convert: {}", SDL_GetError());
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, and never less
    // than the input. 1000 bytes of 16-bit mono are 500 samples, which need 2000 bytes as floats.
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(bytes);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) return fmt::format("a WAV file SDL cannot convert: {}", SDL_GetError());
    // SDL sets len_cvt only when it converts; input that is already mono float keeps its own
    // length.
    const std::size_t converted = convert.needed ? static_cast<std::size_t>(convert.len_cvt) : bytes;
    out.rate = wave.freq;
    out.samples.resize(converted / sizeof(float));
    std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * sizeof(float));
    // The conversion keeps the rate and leaves one channel, so samples over rate is the length:
    // 22050 samples at 44100 last 0.5 seconds.
    out.seconds = wave.freq > 0 ? static_cast<double>(out.samples.size()) / wave.freq : 0.0;
    return {};
}

std::shared_ptr<const Sound> Sound::Read(const std::filesystem::path& file, LoadSite& site) {
    auto sound = std::make_shared<Sound>();
    sound->name = site.AssetName();
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> wav(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) site.Fail("cannot be read");
    else if (auto fault = Decode(wav, *sound)) site.Fail(*fault);
    return site.Failed() ? nullptr : sound;
}

Fault Sound::Find(const std::string& name, std::shared_ptr<const Sound>& out) {
    // A static initialiser runs once, so later lookups skip the registration.
    static const bool registered = [] {
        AssetDatabase::RegisterFileKind<Sound>("sounds", ".wav", &Sound::Read);
        return true;
    }();
    (void)registered;
    if (auto fault = AssetDatabase::Current().Load(name, out)) return "sound '" + name + "': " + *fault;
    return {};
}

}  // namespace engine
