/*
 * Entering the state adds a body to the animated object, each update snaps that object to its
 * parent and pushes the body up, and leaving destroys the body held in rb.
 */
#include "game/enemies/Position.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr float kLift = 0.38f;

}  // namespace

void Position::OnStateEnter(engine::Animator& animator) {
    rb = animator.GetGameObject().AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
}

void Position::OnStateUpdate(engine::Animator& animator) {
    engine::Transform& model = animator.GetTransform();
    if (engine::Transform* parent = model.GetParent()) model.SetPosition(parent->GetPosition());
    rb->AddForce({0.0f, kLift, 0.0f}, engine::ForceMode::Force);
}

void Position::OnStateExit(engine::Animator& animator) {
    if (rb) engine::Destroy(*rb);
    // Only the height is reset: a parent at (3, 1.2, 7) ends at (3, 0, 7).
    if (engine::Transform* parent = animator.GetTransform().GetParent()) {
        const glm::vec3 at = parent->GetPosition();
        parent->SetPosition({at.x, 0.0f, at.z});
    }
    animator.applyRootMotion = true;
}
