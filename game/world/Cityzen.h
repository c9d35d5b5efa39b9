#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"
#include "game/world/SetupedObject.h"

// A civilian the player must protect. Eaten by a zombie or hit by the player's own bullet it
// falls where it stands; run over by a car or caught by a blast it goes limp and is thrown.
// Its death never counts as a kill for the tasks; only a rescue counts.
class Cityzen : public SetupedObject {
public:
    static void Reflect(engine::Type<Cityzen>& type);

    engine::Ref<engine::GameObject> dustVFX;     // shown once the citizen is saved
    engine::Ref<engine::GameObject> ragdoll;     // the physical body, inactive until thrown
    engine::Ref<engine::GameObject> mainObject;  // the animated body, hidden when the ragdoll takes over

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Turns to face `player` and raises the dust of a saved citizen.
    void TurnOnDust(engine::Transform& player);
    void Dead();
    // The thrown death: the ragdoll is pushed away from `pos` by `force` per unit of distance.
    void EnableRagdoll(glm::vec3 pos, float force);

private:
    engine::Ref<engine::Animator> anim;  // receives "Death"
    float speed = 5.0f;                  // a running speed, carried with the template
    engine::SoundEffect hitSound{"hit"};
};
