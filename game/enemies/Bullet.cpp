#include "game/enemies/Bullet.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/world/ParticleHolder.h"

void Bullet::Reflect(engine::Type<Bullet>& type) {
    type.Field("force", &Bullet::force).Method("Shoot", &Bullet::Shoot);
}

void Bullet::Awake() { rb = GetComponent<engine::Rigidbody>(); }

void Bullet::Shoot(glm::vec3 hitPoint, engine::Ref<engine::Transform> par) {
    engine::Transform& transform = GetTransform();
    transform.LookAt(hitPoint);
    ParticleHolder::_holder->InitializeFire(transform);
    // The bullet model lies along its Y axis.
    glm::vec3 euler = transform.GetEulerAngles();
    euler.x += 90.0f;
    transform.SetEulerAngles(euler);
    transform.SetParent(par.Get(), true);
    // Divided by the time scale so that slow motion does not slow the bullet on screen.
    rb->AddForce((hitPoint - transform.GetPosition()) * force / engine::Time::timeScale, engine::ForceMode::VelocityChange);
}

void Bullet::OnCollisionEnter(engine::Collision&) {
    rb->SetUseGravity(true);
    engine::Destroy(*this);
}
