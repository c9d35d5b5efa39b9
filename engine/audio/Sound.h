#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fault.h"

namespace engine {

class LoadSite;

// A sound effect: a WAV file of sounds/NAME.wav, checked when it is read and kept as the file's
// bytes, which a device back end decodes into its own format once.
class Sound {
public:
    std::string name;
    double seconds = 0.0;
    std::vector<std::uint8_t> wav;

    // The asset loader: a file that is no WAV SDL can read fails with the file named.
    static std::shared_ptr<const Sound> Read(const std::filesystem::path& file, LoadSite& site);
    // The sound of that name in the current asset database; the kind joins every database the
    // first time a sound is looked up.
    static Fault Find(const std::string& name, std::shared_ptr<const Sound>& out);
};

}  // namespace engine
