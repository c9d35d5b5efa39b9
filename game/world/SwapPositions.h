#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"

// Deals a set of objects out over their own places at random when the scene starts, so that a
// level does not always look the same.
class SwapPositions : public engine::Behaviour {
public:
    static void Reflect(engine::Type<SwapPositions>& type);

    std::vector<engine::Ref<engine::Transform>> objects;

    void Awake() override;

private:
    std::vector<glm::vec3> positions;  // the places, shuffled
};
