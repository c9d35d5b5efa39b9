#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Type.h"

class MaroderController;

// An enemy's ragdoll: a physics-driven copy of its body, kept inactive in the enemy's template.
// Switched on, it takes the animated body's pose node for node and, for a marauder, hides the
// marauder, so that the enemy seems to collapse where it stood.
class RagdollHelper : public engine::Behaviour {
public:
    static void Reflect(engine::Type<RagdollHelper>& type);

    void OnEnable() override;
    void SetOffHead();

private:
    void HoldBottleLikeTheController();
    void CopyPose();
    // The active nodes under `top`, `top` included, depth-first with parents before children.
    static void ListActiveNodes(engine::Transform& top, std::vector<engine::Transform*>& nodes);

    engine::Ref<MaroderController> controller;  // the marauder this ragdoll replaces, if any
    engine::Ref<engine::GameObject> rightMolotov;
    engine::Ref<engine::GameObject> leftMolotov;
    engine::Ref<engine::GameObject> head;       // hidden once the real head has been shot off
    engine::Ref<engine::Transform> root;        // of the animated skeleton
    engine::Ref<engine::Transform> ragdollRoot; // of the ragdoll's skeleton
};
