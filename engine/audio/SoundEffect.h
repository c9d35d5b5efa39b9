#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sound;

// A sound that a component plays at one of its events, named in code. The name is looked up once,
// at the first play; a sound that cannot be loaded is reported once (one line naming the file) and
// stays silent. With variants, NAME1 to NAMEn take turns, and each handle starts at another one,
// so that a crowd does not speak in unison.
class SoundEffect {
public:
    explicit SoundEffect(std::string soundName, int variantCount = 1);

    void Play();
    // The sound the next play is of, its turn taken; null when it cannot be loaded.
    const Sound* Next();

private:
    void Resolve();

    std::string name;
    int variants;
    bool resolved = false;
    std::vector<std::shared_ptr<const Sound>> sounds;  // those that loaded
    std::size_t turn;
};

}  // namespace engine
