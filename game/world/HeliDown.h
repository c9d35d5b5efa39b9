#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/audio/SoundLoop.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"
#include "engine/render/LineRenderer.h"

class SpawnManager;

// The rescue helicopter of the sniper game. It hangs over the town with a rope below it; a saved
// citizen is flown to, picked up, lifted away and dropped out of the scene, and every group's end
// (a rescue, or the zombies' win) goes through Next, which asks the spawner for the next group.
class HeliDown : public engine::Behaviour {
public:
    static void Reflect(engine::Type<HeliDown>& type);

    float Ypos = 11.0f;  // hover height above the citizen at the pickup
    engine::Asset<engine::Template> nonLoopParticle;  // played once at the pickup
    engine::Ref<::SpawnManager> spwn;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    void MoveDown(engine::Transform& target);
    void Next();

private:
    void PickUpTarget(engine::Ref<engine::Transform> target);
    void EndRoutine(engine::Ref<engine::GameObject> obj);

    glm::vec3 startPoint{0.0f};
    engine::Ref<engine::LineRenderer> line;  // the rope
    engine::SoundLoop rotor{"heli"};
};
