/*
 * Records where the objects stand, shuffles those places, then moves each object to the place at
 * its own index.
 */
#include "game/world/SwapPositions.h"

#include <utility>

#include "engine/core/Random.h"

void SwapPositions::Reflect(engine::Type<SwapPositions>& type) {
    type.Field("objects", &SwapPositions::objects).Field("positions", &SwapPositions::positions);
}

void SwapPositions::Awake() {
    positions.clear();
    for (const auto& object : objects) positions.push_back(object->GetPosition());
    const int count = static_cast<int>(positions.size());
    // Drawing from i up, not from 0, leaves settled entries alone and favours no order.
    for (int i = 0; i < count; ++i)
        std::swap(positions[static_cast<std::size_t>(i)], positions[static_cast<std::size_t>(engine::Random::Range(i, count))]);
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->SetPosition(positions[i]);
}
