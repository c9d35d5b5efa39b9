#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/Type.h"

// A marker that notes where it stands when it is created.
class EndPoint : public engine::Behaviour {
public:
    static void Reflect(engine::Type<EndPoint>& type) { type.Field("_position", &EndPoint::_position); }

    glm::vec3 _position{0.0f};

    void Awake() override { _position = GetTransform().GetPosition(); }
};
