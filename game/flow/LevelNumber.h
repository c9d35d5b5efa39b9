#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Writes the level being played (or, on the start screen, about to be) into the label on its
// object, after `prefix`.
class LevelNumber : public engine::Behaviour {
public:
    static void Reflect(engine::Type<LevelNumber>& type);

    std::string prefix = "LEVEL ";

    // The first frame: the level counters are read by then, wherever this stands in the scene.
    void Start() override;
};
