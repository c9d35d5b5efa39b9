#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"

class Bottle;
class MaroderController;

// On a marauder's animated model: the throw clip's events let go of the bottle in the hand, fly it
// at the truck and put a fresh bottle in the hand a second later.
class AnimationEvents : public engine::Behaviour {
public:
    static void Reflect(engine::Type<AnimationEvents>& type);

    engine::Ref<MaroderController> maroder;
    engine::Asset<engine::Template> _bottleTemplate;
    float force = 1000.0f;

    void Start() override;
    void Throwing();

private:
    void Broke();
    void InstantiateBottle();
    engine::Routine ThrowRoutine();

    engine::Ref<engine::Transform> spawnPoint;    // the hand that holds the bottle
    engine::Ref<engine::GameObject> throwObject;  // the bottle in the hand, or in flight
    engine::Ref<engine::Transform> player;        // the truck
    engine::Ref<Bottle> bottle;                   // the last bottle thrown
};
