#pragma once

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsSystem;
class Rigidbody;

// A shape in the physics world. On an object with a Rigidbody, or below one, it is part of that
// body; otherwise it is static. The settings, the object's scale and its place within its body are
// read when the collider joins the world (when it is enabled); call Refresh() after changing them
// on a live collider. Moving a static collider's object or re-parenting it needs no call.
//
// Aligned to a cache line, so that what the physics step reads of each collider, every step for a
// crowd's hit boxes (the centre, the body and the world object), lies on one line, the second.
class alignas(64) Collider : public Component {
public:
    ~Collider() override;
    static void Reflect(Type<Collider>& type);

    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;
    alignas(64) glm::vec3 center{0.0f};  // in the object's local space; the step's line begins here

    // A disabled collider leaves the world, and its body's shape, from the next step.
    void SetEnabled(bool value) { SetEnabledFlag(value); }
    // The body this collider belongs to, or null for a static collider.
    Rigidbody* GetAttachedRigidbody() const { return body; }
    bool IsInWorld() const { return shape != nullptr; }
    void Refresh();
    // Colliders counted in the order they were made: unlike their addresses, the same from one run
    // of a game to the next, so what is listed in this order plays out the same way every time.
    std::uint64_t Serial() const { return serial; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // The shape at the object's world scale, or null (with a log line) when the settings make none.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;

private:
    friend class PhysicsSystem;
    friend class Rigidbody;

    glm::vec3 WorldCenter() const;

    PhysicsSystem* system = nullptr;
    Rigidbody* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> standalone;  // static and trigger colliders: their own world object
    int memberSlot = -1;  // its place among the physics system's colliders
    std::uint64_t boundAt = 0;  // the count of re-parentings when its body was last looked for
    std::uint64_t serial;
};

}  // namespace engine
