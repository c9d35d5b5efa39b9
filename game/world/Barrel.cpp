#include "game/world/Barrel.h"

#include "engine/core/Log.h"
#include "game/enemies/CollisionController.h"

void Barrel::Reflect(engine::Type<Barrel>& type) { type.Field("explousion", &Barrel::explousion); }

void Barrel::OnTriggerEnter(engine::Collider& other) {
    if (other.GetComponent<CollisionController>()) return;
    engine::Log::Info(other.GetGameObject().name);
    Explode();
}

// The blast leaves the barrel before the barrel goes, or it would go out with it.
void Barrel::Explode() {
    engine::GameObject& blast = explousion->GetGameObject();
    blast.SetActive(true);
    blast.GetTransform().SetParent(nullptr, true);
    GetGameObject().SetActive(false);
}
