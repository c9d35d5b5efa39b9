#include "game/enemies/RagdollHelper.h"

#include <algorithm>

#include "game/enemies/MaroderController.h"

void RagdollHelper::Reflect(engine::Type<RagdollHelper>& type) {
    type.Field("controller", &RagdollHelper::controller)
        .Field("rightMolotov", &RagdollHelper::rightMolotov)
        .Field("leftMolotov", &RagdollHelper::leftMolotov)
        .Field("head", &RagdollHelper::head)
        .Field("root", &RagdollHelper::root)
        .Field("ragdollRoot", &RagdollHelper::ragdollRoot)
        .Method("SetOffHead", &RagdollHelper::SetOffHead);
}

void RagdollHelper::OnEnable() {
    if (controller) HoldBottleLikeTheController();
    CopyPose();
    if (controller) controller->GetGameObject().SetActive(false);
}

void RagdollHelper::SetOffHead() { head->SetActive(false); }

void RagdollHelper::HoldBottleLikeTheController() {
    if (controller->state == MaroderState::left) rightMolotov->SetActive(false);
    if (controller->state == MaroderState::right) leftMolotov->SetActive(false);
}

// Node i of the ragdoll is the counterpart of node i of the animated body. A ragdoll with fewer
// active nodes than the body takes the pose of the nodes both have, in that order, and no more.
void RagdollHelper::CopyPose() {
    std::vector<engine::Transform*> animated;
    std::vector<engine::Transform*> ragdoll;
    ListActiveNodes(*root, animated);
    ListActiveNodes(*ragdollRoot, ragdoll);
    const std::size_t common = std::min(animated.size(), ragdoll.size());
    for (std::size_t i = 0; i < common; ++i)
        ragdoll[i]->SetPositionAndRotation(animated[i]->GetPosition(), animated[i]->GetRotation());
}

// Goes by each object's own switch: while the ragdoll is being switched on, the engine has not yet
// marked its children active in the hierarchy.
void RagdollHelper::ListActiveNodes(engine::Transform& top, std::vector<engine::Transform*>& nodes) {
    if (!top.GetGameObject().IsActiveSelf()) return;
    nodes.push_back(&top);
    for (engine::Transform* child : top.GetChildren()) ListActiveNodes(*child, nodes);
}
