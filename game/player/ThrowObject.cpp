#include "game/player/ThrowObject.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "game/player/PlayerTruck.h"

void ThrowObject::OnCollisionEnter(engine::Collision& collision) {
    // Removed at the end of the frame, so the truck still counts this same contact.
    if (collision.gameObject->GetComponentInParent<PlayerTruck>(true)) engine::Destroy(*this);
}
