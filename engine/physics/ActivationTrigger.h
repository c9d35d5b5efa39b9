#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace engine {

class Collider;

// Shows its targets the first time a collider enters the trigger volume on its object, so that a
// part of a level is only live once something reaches it. What may set it off is the layer
// matrix's to say: put the trigger on a layer that meets only what should.
class ActivationTrigger : public Behaviour {
public:
    static void Reflect(Type<ActivationTrigger>& type);

    std::vector<Ref<GameObject>> targets;

    void OnTriggerEnter(Collider& other) override;

private:
    bool fired = false;
};

}  // namespace engine
