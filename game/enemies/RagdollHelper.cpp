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

// Each active node of the body gives its world pose to the ragdoll node at the same place below
// the ragdoll's root: the same names down from the root, the n-th of a name among its siblings to
// the n-th. Pairing by place rather than by position in a list keeps the rest of the body in step
// when one side lacks a node: a bottle in flight, a limb shot off, or a ragdoll with fewer nodes.
// Going by each object's own switch, since while the ragdoll is being switched on the engine has
// not yet marked its children active in the hierarchy.
void RagdollHelper::CopyPose() { CopyPose(*root, *ragdollRoot); }

void RagdollHelper::CopyPose(const engine::Transform& body, engine::Transform& ragdoll) {
    ragdoll.SetPositionAndRotation(body.GetPosition(), body.GetRotation());
    for (const engine::Transform* child : body.GetChildren()) {
        if (!child->GetGameObject().IsActiveSelf()) continue;
        if (engine::Transform* counterpart = Counterpart(body, *child, ragdoll)) CopyPose(*child, *counterpart);
    }
}

engine::Transform* RagdollHelper::Counterpart(const engine::Transform& body, const engine::Transform& child,
                                              engine::Transform& ragdoll) {
    const std::string& name = child.GetGameObject().name;
    auto sameActiveName = [&name](const engine::Transform* node) {
        return node->GetGameObject().IsActiveSelf() && node->GetGameObject().name == name;
    };
    const auto& siblings = body.GetChildren();
    auto rank = std::count_if(siblings.begin(), std::find(siblings.begin(), siblings.end(), &child), sameActiveName);
    for (engine::Transform* candidate : ragdoll.GetChildren())
        if (sameActiveName(candidate) && rank-- == 0) return candidate;
    return nullptr;
}
