/*
 * Registers a list of templates, a length and a speed with the reflection layer under their member
 * names, and overrides none of the engine's callbacks, so attaching it adds data and no per-frame
 * work.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// Holds a place and its settings in street scenes; it builds nothing.
class RoadGenerator : public engine::Behaviour {
public:
    static void Reflect(engine::Type<RoadGenerator>& type) {
        type.Field("roadTemplate", &RoadGenerator::roadTemplate)
            .Field("LevelLenght", &RoadGenerator::LevelLenght)
            .Field("speed", &RoadGenerator::speed);
    }

    std::vector<engine::Asset<engine::Template>> roadTemplate;
    std::int32_t LevelLenght = 50;
    float speed = 0.0f;
};
