#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundBus.h"

namespace engine {

class Sound;

// A sound that a component plays at one of its events, named in code. The name is looked up once,
// at the first play; a sound that cannot be loaded is reported once (one line naming the file) and
// stays silent. With variants, NAME1 to NAMEn take turns, and each handle starts at another one,
// so that a crowd does not speak in unison. A sound of the world falls silent behind a result
// panel; one of the interface does not.
class SoundEffect {
public:
    explicit SoundEffect(std::string soundName, int variantCount = 1, SoundBus soundBus = SoundBus::World);

    void Play();
    // The sound the next play is of, its turn taken; null when it cannot be loaded.
    const Sound* Next();
    SoundBus Bus() const { return bus; }

private:
    void Resolve();

    std::string name;
    int variants;
    SoundBus bus;
    bool resolved = false;
    std::vector<std::shared_ptr<const Sound>> sounds;  // those that loaded
    std::size_t turn;
};

}  // namespace engine
