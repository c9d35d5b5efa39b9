#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"
#include "engine/tween/TweenAnimation.h"

class Shooting;

// The level's finish zone. When the truck rolls in, the player loses control: the gun stops, the
// view cuts to the finish camera, the truck rolls to its end point and the door closes while seven
// zombies and a car rush at it; then the finish camera drops and breaks, which opens the win screen.
class WinRoutime : public engine::Behaviour {
public:
    static void Reflect(engine::Type<WinRoutime>& type);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void MoveTruck();
    void CloseDoor();
    void AddForce(engine::GameObject& cr);
    void Attack(engine::GameObject& t);
    engine::Routine SpawnEnemies();
    void SpawnZombie();
    void SpawnCar();

    engine::Ref<engine::Transform> cam1;  // the finish camera, carrying a CameraBroke
    engine::Ref<engine::Transform> truck;
    engine::Ref<engine::Transform> endTruckPoint;
    std::vector<engine::Ref<engine::TweenAnimation>> Door;  // the door's closing, played in order
    glm::vec3 camPos{0.0f};
    engine::Asset<engine::Template> zombie;  // a running zombie with a SetupedZombie
    engine::Asset<engine::Template> car;     // a car with a rigid body
    engine::Ref<engine::Transform> spawnPoint;
    std::vector<engine::Ref<engine::Transform>> ZMBspawnPoint;
    engine::Ref<engine::Transform> zmbEndPoint;  // at the door: where the rush heads for
    float force = 0.0f;                          // the car's one push
    bool win = false;
    engine::Ref<Shooting> player;
};
