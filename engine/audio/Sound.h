#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fault.h"

namespace engine {

class LoadSite;

// A sound effect or a music loop: a WAV file of sounds/NAME.wav (PCM, or IMA ADPCM where a long
// loop should stay small), decoded when it is read into one channel of samples at the file's rate.
class Sound {
public:
    std::string name;
    int rate = 0;                // samples per second
    std::vector<float> samples;  // -1 to 1
    double seconds = 0.0;

    // The asset loader: a file that is no WAV SDL can read fails with the file named.
    static std::shared_ptr<const Sound> Read(const std::filesystem::path& file, LoadSite& site);
    // The bytes of a WAV file decoded, or the fault that stops it.
    static Fault Decode(const std::vector<unsigned char>& wav, Sound& out);
    // The sound of that name in the current asset database; the kind joins every database the
    // first time a sound is looked up.
    static Fault Find(const std::string& name, std::shared_ptr<const Sound>& out);
};

}  // namespace engine
