#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerTruck.h"
#include "game/world/Waypoint.h"

// The boss: walks its waypoints, leaps at each one, picks up what lies there and hurls it at the
// truck. Every bullet that enters it costs one point of health; at none it falls, the truck stops
// and the level is won three seconds later. Its clips call Jump, PickUpObject, LookToPlayer, Throw
// and Step by name. At its last waypoint the route ends: the boss stays there, facing the truck.
class BossController : public engine::Behaviour {
public:
    static void Reflect(engine::Type<BossController>& type);

    engine::Ref<engine::Transform> pointsParent;  // the waypoints are it and everything below it
    engine::Ref<engine::Transform> player;        // the truck
    engine::Ref<engine::Transform> pickPoint;     // the hand that holds what it throws
    engine::PhysicsMaterial mat;                  // the surface of a thrown object
    float throwForce = 1000.0f;                   // kept for the editor; the throw is a timed flight
    float health = 250.0f;
    engine::Ref<engine::Image> healthImage;       // filled by health over its starting value

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void PickUpObject();
    void LookToPlayer();
    void Throw();
    void Jump();
    void Step();

private:
    engine::Routine BossRoutine();
    engine::Routine Wait();

    // The first setting the boss cannot work without, or nothing.
    engine::Fault SetupFault() const;
    void TurnToPlayer(float seconds);
    void Defeat();
    void ShakeCamera(float seconds, float strength);

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::NavAgent> agent;
    std::vector<engine::Ref<Waypoint>> waypoints;
    int pointCount = 0;
    engine::Ref<engine::GameObject> throwObj;  // in the hand, or the last one thrown
    engine::Ref<PlayerTruck> pl;
    float maxHealth = 0.0f;
    bool death = false;
    engine::Tween cameraShake;  // the one running, if any
    engine::SoundEffect stomp{"stomp"};
    engine::SoundEffect hitSound{"hit"};
};
