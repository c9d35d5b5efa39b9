#include "game/player/ThrowObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/player/PlayerTruck.h"
#include "game/world/ParticleHolder.h"

void ThrowObject::OnCollisionEnter(engine::Collision& collision) {
    if (struck || !collision.gameObject->GetComponentInParent<PlayerTruck>(true)) return;
    // Removed at the end of the frame, so the truck still counts this same contact.
    struck = true;
    engine::Destroy(*this);
}

// After the frame's physics, when both sides have seen the contact: the flight stops and the
// object goes up in a burst of debris.
void ThrowObject::LateUpdate() {
    if (!struck) return;
    engine::GameObject& object = GetGameObject();
    if (auto* body = object.GetComponent<engine::Rigidbody>()) engine::Tween::Kill(*body);
    if (ParticleHolder::_holder) ParticleHolder::_holder->InitializeExplousion(GetTransform().GetPosition());
    object.SetActive(false);
}
