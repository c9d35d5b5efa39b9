/*
 * Turns gameplay calls into Animator parameters: bools for states that last, such as running or
 * crawling, and triggers for single actions such as throwing or dying. Awake finds the Animator
 * those calls drive, so it has to run before them.
 */
#include "game/enemies/Zombie.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kFlinchSeconds = 0.25f;
constexpr float kBodyStaysSeconds = 3.0f;

}  // namespace

void Zombie::Reflect(engine::Type<Zombie>& type) {
    type.Base<SetupedObject>()
        .Field("anim", &Zombie::anim)
        .Field("zombieType", &Zombie::zombieType)
        .Field("zombieState", &Zombie::zombieState)
        .Field("speed", &Zombie::speed)
        .Field("hitsToDeath", &Zombie::hitsToDeath)
        .Method("SetRun", &Zombie::SetRun)
        .Method("StartRootMotion", &Zombie::StartRootMotion)
        .Method("ClimbUp_Trigger", &Zombie::ClimbUp_Trigger)
        .Method("SetMeroderState", &Zombie::SetMeroderState)
        .Method("Throw", &Zombie::Throw)
        .Method("Hit", &Zombie::Hit)
        .Method("SetOffHit", &Zombie::SetOffHit)
        .Method("StartRun", &Zombie::StartRun)
        .Method("SetAttack", &Zombie::SetAttack)
        .Method("SetDeath", &Zombie::SetDeath)
        .Method("LegDamage", &Zombie::LegDamage)
        .Method("SetSpeed", &Zombie::SetSpeed);
}

void Zombie::Awake() {
    GetLogikComponent();
    anim = GetComponentInChildren<engine::Animator>(true);
}

// Only raises a bool. Hit is lowered again by SetOffHit, while Run, Attack and Climb stay set, so
// after SetRun and SetAttack both are true.
void Zombie::SetAnimationState(const std::string& state) { anim->SetBool(state, true); }

void Zombie::SetRun() {
    groan.Play();
    SetAnimationState(an_run);
}

void Zombie::StartRootMotion() { anim->applyRootMotion = true; }

void Zombie::ClimbUp_Trigger() { anim->SetTrigger(an_climb_Up); }

// MaroderController passes true for a bottle in the right hand and false for the left.
void Zombie::SetMeroderState(bool state) { anim->SetBool("Right", state); }

void Zombie::Throw() { anim->SetTrigger("Throw"); }

// Each flinch schedules its own end; a second hit does not push the first one's end back.
void Zombie::Hit() {
    SetAnimationState(an_hit);
    // With hits at 0 and 0.1 s, the flinch ends at 0.25 s, and the second call at 0.35 s finds the
    // bool already lowered.
    Invoke("SetOffHit", kFlinchSeconds);
}

void Zombie::SetOffHit() { anim->SetBool(an_hit, false); }

void Zombie::StartRun() {}

void Zombie::SetAttack() {
    zombieState = ZombieDoState::Atacking;
    groan.Play();
    SetAnimationState(an_attack);
}

// Stopping the tweens without completing them is what keeps a zombie shot on its way to a
// citizen from ever attacking it.
void Zombie::SetDeath() {
    engine::Tween::Kill(GetGameObject());
    anim->SetTrigger(an_die);
    DisableObj(kBodyStaysSeconds);
}

void Zombie::LegDamage() { SetAnimationState(an_climb); }

// Assigns rather than adds, so it discards what SetupedZombie::SetDest has gained: with speed 1, a
// playback speed of 1.3 drops back to 1.
void Zombie::SetSpeed() { anim->speed = speed; }
