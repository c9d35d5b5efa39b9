#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Type.h"

// Every bullet of the game: a physical body that reaches its aim point 1 / force seconds of real
// time after it is fired, whatever the distance and the time scale, and falls as debris once it
// hits something solid.
class Bullet : public engine::Behaviour {
public:
    static void Reflect(engine::Type<Bullet>& type);

    float force = 0.0f;  // inverse of the flight time in seconds

    void Awake() override;
    void Shoot(glm::vec3 hitPoint, engine::Ref<engine::Transform> par);
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    engine::Ref<engine::Rigidbody> rb;
};
