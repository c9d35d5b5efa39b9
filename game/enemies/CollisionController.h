#pragma once

#include <vector>

#include "engine/audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "game/enemies/BodyParts.h"

class RagdollHelper;
class Zombie;

// One hit box of an enemy's body. A bullet entering it, or an explosion, makes the enemy flinch
// (body), knocks a hand off, knocks a leg off so the enemy crawls, or knocks the head off and
// kills. A broken part flies off as its own limb and vanishes a little later.
class CollisionController : public engine::Behaviour {
public:
    static void Reflect(engine::Type<CollisionController>& type);

    BodyParts bodyParts = BodyParts::Head;

    // The head boxes on show now, for the street's aim assist: each joins while it is enabled.
    static const std::vector<CollisionController*>& Heads() { return heads; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // One hit by `obj`, whose position decides where the broken limb is pushed. Explosions call
    // it directly with the hit box's own object, whatever the latch says.
    void Damage(engine::GameObject& obj);

private:
    void SwitchBodyParts(const engine::Transform& t);
    void SwitchOnRagdoll();

    bool collided = false;                        // set by the first contact, so a bullet counts once
    engine::Ref<engine::GameObject> brokenPart;   // the limb that flies off, inactive until then
    engine::Ref<Zombie> zombieParent;
    engine::Ref<RagdollHelper> helper;            // head boxes of enemies with a ragdoll only
    int shootsToKill = 1;                         // hits this part takes before it breaks
    float force = 10.0f;                          // scale of the push on the broken limb
    engine::SoundEffect hitSound{"hit"};
    engine::SoundEffect headShotSound{"headshot"};

    static inline std::vector<CollisionController*> heads;
};
