#include "game/enemies/AnimationEvents.h"

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Bottle.h"
#include "game/enemies/MaroderController.h"
#include "game/player/PlayerTruck.h"

namespace {

constexpr float kFlightDistanceSeconds = 3.0f;  // flight time × distance: nearer trucks wait longer
const glm::vec3 kAimPastTheTruck{0.0f, 0.0f, 5.0f};
constexpr float kRearmSeconds = 1.0f;

}  // namespace

void AnimationEvents::Reflect(engine::Type<AnimationEvents>& type) {
    type.Field("maroder", &AnimationEvents::maroder)
        .Field("spawnPoint", &AnimationEvents::spawnPoint)
        .Field("throwObject", &AnimationEvents::throwObject)
        .Field("_bottleTemplate", &AnimationEvents::_bottleTemplate)
        .Field("force", &AnimationEvents::force)
        .Field("player", &AnimationEvents::player)
        .Field("bottle", &AnimationEvents::bottle)
        .Method("Throwing", &AnimationEvents::Throwing)
        .Method("Broke", &AnimationEvents::Broke)
        .Method("InstantiateBottle", &AnimationEvents::InstantiateBottle);
}

// By now the marauder has hidden the bottle of the hand it does not throw with.
void AnimationEvents::Start() {
    if (auto* truck = engine::FindObjectOfType<PlayerTruck>()) player = truck->GetTransform();
    throwObject = maroder->rightMolotov->IsActiveInHierarchy() ? maroder->rightMolotov : maroder->leftMolotov;
    spawnPoint = throwObject->GetTransform().GetParent();
}

// A throw event before the first frame, or with no truck left, has nothing to throw at.
void AnimationEvents::Throwing() {
    if (throwObject && player) StartRoutine(ThrowRoutine());
}

// Before any throw there is no bottle to break.
void AnimationEvents::Broke() {
    if (bottle) bottle->Broke();
}

void AnimationEvents::InstantiateBottle() { throwObject = engine::Instantiate(*_bottleTemplate, spawnPoint.Get()); }

// The flight runs on real time, so slow motion does not slow the bottle. Its end breaks whichever
// bottle was thrown last by then.
engine::Routine AnimationEvents::ThrowRoutine() {
    engine::Transform& thrown = throwObject->GetTransform();
    thrown.SetParent(nullptr, true);
    const float dist = glm::distance(player->GetPosition(), GetTransform().GetPosition());
    bottle = throwObject->GetComponent<Bottle>();
    engine::Ref<AnimationEvents> self = *this;
    engine::Tween::Move(thrown, player->GetPosition() + kAimPastTheTruck, kFlightDistanceSeconds / dist)
        .SetRealTime()
        .OnComplete([self] {
            if (self) self->Broke();
        });
    co_await engine::WaitSeconds(kRearmSeconds);
    InstantiateBottle();
}
