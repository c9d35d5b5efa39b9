#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

// A point on the boss's path, and the object the boss picks up there to throw.
class Waypoint : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Waypoint>& type) { type.Field("throwObject", &Waypoint::throwObject); }

    engine::Ref<engine::GameObject> throwObject;
};
