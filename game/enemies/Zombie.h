#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundEffect.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "game/enemies/ZombieKinds.h"
#include "game/world/SetupedObject.h"

// Every walking enemy: a named layer over its animation state machine (run, attack, flinch,
// crawl, climb up, throw, die) with the one death entry SetDeath. What makes one kind look and
// move unlike another lives in its template: model, state machine and clip events.
class Zombie : public SetupedObject {
public:
    static void Reflect(engine::Type<Zombie>& type);

    engine::Ref<engine::Animator> anim;
    ZombieType zombieType = ZombieType::Normal;
    ZombieDoState zombieState = ZombieDoState::Running;

    void Awake() override;

    void SetRun();
    void StartRootMotion();
    void ClimbUp_Trigger();
    void SetMeroderState(bool state);
    void Throw();
    void Hit();
    void StartRun();
    void SetAttack();
    void SetDeath();
    void LegDamage();
    void SetSpeed();

private:
    void SetAnimationState(const std::string& state);
    void SetOffHit();

    float speed = 1.0f;  // playback speed SetSpeed applies
    const std::string an_die = "Die";
    const std::string an_run = "Run";
    const std::string an_attack = "Attack";
    const std::string an_climb = "Climb";
    const std::string an_climb_Up = "ClimbUp";
    const std::string an_hit = "Hit";
    int hitsToDeath = 5;
    engine::SoundEffect groan{"groan", 3};
};
