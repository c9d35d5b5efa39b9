#pragma once

#include "engine/core/System.h"

namespace engine {

// Moves the sound on with the frame: the music's crossfade and ducking by the frame's real time and
// the game's time scale, and the world's sounds faded when a scene replaces another.
class AudioSystem : public System {
public:
    // With the frame's picture, once the frame's updates have set the time scale.
    void Render() override;
    void SceneActivated(Scene& scene) override;
};

}  // namespace engine
