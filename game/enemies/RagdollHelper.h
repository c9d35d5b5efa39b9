#pragma once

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
    static void CopyPose(const engine::Transform& body, engine::Transform& ragdoll);
    // The active child of `ragdoll` at the place `child` has below `body`, or none.
    static engine::Transform* Counterpart(const engine::Transform& body, const engine::Transform& child,
                                          engine::Transform& ragdoll);

    engine::Ref<MaroderController> controller;  // the marauder this ragdoll replaces, if any
    engine::Ref<engine::GameObject> rightMolotov;
    engine::Ref<engine::GameObject> leftMolotov;
    engine::Ref<engine::GameObject> head;       // hidden once the real head has been shot off
    engine::Ref<engine::Transform> root;        // of the animated skeleton
    engine::Ref<engine::Transform> ragdollRoot; // of the ragdoll's skeleton
};
