/*
 * Wakes the targets on the first entry and ignores later ones, skipping empty references.
 */
#include "engine/physics/ActivationTrigger.h"

namespace engine {

void ActivationTrigger::Reflect(Type<ActivationTrigger>& type) {
    type.Field("targets", &ActivationTrigger::targets).Field("fired", &ActivationTrigger::fired);
}

void ActivationTrigger::OnTriggerEnter(Collider&) {
    if (fired) return;
    // Set before the loop, so an entry raised while targets wake changes nothing.
    fired = true;
    for (const Ref<GameObject>& target : targets)
        if (target) target->SetActive(true);
}

}  // namespace engine
