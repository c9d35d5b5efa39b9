#pragma once

#include <memory>

#include <LinearMath/btTransform.h>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

class btRigidBody;
class btTypedConstraint;

namespace engine {

class PhysicsSystem;
class Rigidbody;

// Ties the Rigidbody on this object to `connectedBody` (or to the world when it is null) at
// `anchor`, a point in this object's local space. The link is made at the first step at which both
// bodies are in the world, and undone while either is out of it.
class Joint : public Component {
public:
    ~Joint() override;
    static void Reflect(Type<Joint>& type);

    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};  // in this object's local space
    bool enableCollision = false;      // whether the two linked bodies still collide with each other

    bool IsConnected() const { return constraint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The joint's frame in each body's space: origin at the anchor, X along the axis, Y as close to
    // `up` (local) as the axis allows. Both are the same place in the world when the link is made.
    struct Frames {
        btTransform inOwn;
        btTransform inOther;
    };

    Joint();
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other) const = 0;
    Frames MakeFrames(const btRigidBody& own, const btRigidBody& other, const glm::vec3& up) const;

private:
    friend class PhysicsSystem;

    PhysicsSystem* system = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
};

}  // namespace engine
