#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// The music of a scene. The menu of every scene carries one (ui/GameMenu) with a loop for each
// scene of the build list: the menu's for the loading scene, one for each mode. When its scene
// starts it crossfades the music to that scene's loop, so that a restart plays on without a seam.
class GameMusic : public engine::Behaviour {
public:
    static void Reflect(engine::Type<GameMusic>& type) { type.Field("tracks", &GameMusic::tracks); }
    void OnEnable() override;

    std::vector<std::string> tracks;  // sound names by build index; "" or none: the music plays on
};
