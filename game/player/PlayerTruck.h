#pragma once

#include "engine/audio/SoundLoop.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Type.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/HitMarks.h"

// The player's truck: drives itself forward, takes hits from bullets and thrown objects, burns,
// and loses the level when its hit budget is spent.
class PlayerTruck : public engine::Behaviour {
public:
    static void Reflect(engine::Type<PlayerTruck>& type);

    float speed = 0.0f;     // forward velocity per unit of physics step length
    bool dead = false;
    int shootsToKill = 15;  // the hit budget
    float force = 2000000.0f;  // the push that throws the truck when the level is lost

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Fire();

private:
    engine::Routine Move();
    engine::Routine SetFire();
    engine::Routine ColorRoutine();
    void LoseRoutine();
    void Flash();
    void MarkHit(const engine::Collision& collision) const;

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> fireTemplate;  // the fire on the truck, shown while it burns
    engine::Ref<engine::MeshRenderer> rend;        // its own material instance is flashed red
    bool color = false;                            // a flash is running
    engine::Ref<engine::GameObject> part;          // the wreck effect, switched on at the loss
    engine::Ref<HitMarks> hitMarks;                // the HUD's marks toward each hit, where there are any
    engine::SoundLoop engineSound{"engine"};        // stops with the truck, wrecked or gone
};
