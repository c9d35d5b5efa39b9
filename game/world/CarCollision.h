#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/vehicle/AiDriver.h"
#include "game/world/CarController.h"

class MaroderController;
class PlayerTruck;

// An enemy car: enters along a short curve, hands over to its AI driver, burns after more than
// half of its bullets and is wrecked by the last, killing every marauder aboard. It leaves the
// road quietly once it is more than 80 units from the truck.
class CarCollision : public CarController {
public:
    static void Reflect(engine::Type<CarCollision>& type);

    std::vector<engine::Ref<MaroderController>> maroder;
    std::vector<glm::vec3> path;  // entry curve, as offsets from where the car starts

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    void EnableAI();
    // Wrecks the car `time` seconds of game time from now, unless something wrecks it first.
    void Destroy(float time);

private:
    void EnterAlongPath();
    void FollowTruck();
    engine::Routine DistanceWatch();
    engine::Routine Wreck(float time);

    std::int32_t count_of_shoots_to_destroy = 5;  // bullets still needed
    std::int32_t start_count_of_shoots = 0;
    engine::Ref<engine::GameObject> explousionVFX;
    engine::Ref<engine::GameObject> FireVFX;
    engine::Ref<engine::AiDriver> controller;
    bool dead = false;
    engine::Ref<PlayerTruck> player;
};
