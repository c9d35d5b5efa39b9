/*
 * Loads WAV files as assets and looks them up by name. Find registers the loader, then asks the
 * asset database, which is given Read for the files; Read keeps the raw bytes and has Measure
 * decode them once to prove them valid and time them.
 */
#include "engine/audio/Sound.h"

#include <fstream>
#include <iterator>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"

namespace engine {

namespace {
// SDL reads a WAV without its audio subsystem running, so headless runs check the files too.
Fault Measure(const std::vector<std::uint8_t>& wav, double& seconds) {
    SDL_AudioSpec wave{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &wave, &samples, &bytes))
        return fmt::format("not a WAV file SDL can read: {}", SDL_GetError());
    // A frame is one sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes at
    // 44100 Hz last 1 second. The guard below gives 0 instead of dividing by zero.
    const int frameBytes = SDL_AUDIO_BITSIZE(wave.format) / 8 * wave.channels;
    seconds = frameBytes > 0 && wave.freq > 0 ? static_cast<double>(bytes) / frameBytes / wave.freq : 0.0;
    SDL_FreeWAV(samples);
    return {};
}
}  // namespace

std::shared_ptr<const Sound> Sound::Read(const std::filesystem::path& file, LoadSite& site) {
    auto sound = std::make_shared<Sound>();
    sound->name = site.AssetName();
    std::ifstream in(file, std::ios::binary);
    sound->wav.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) site.Fail("cannot be read");
    else if (auto fault = Measure(sound->wav, sound->seconds)) site.Fail(*fault);
    // Either failure yields null, so no half-read sound gets out.
    return site.Failed() ? nullptr : sound;
}

Fault Sound::Find(const std::string& name, std::shared_ptr<const Sound>& out) {
    // A static initializer runs once, so the kind is registered before the first Load and not
    // again.
    static const bool registered = [] {
        AssetDatabase::RegisterFileKind<Sound>("sounds", ".wav", &Sound::Read);
        return true;
    }();
    (void)registered;
    if (auto fault = AssetDatabase::Current().Load(name, out)) return "sound '" + name + "': " + *fault;
    return {};
}

}  // namespace engine
