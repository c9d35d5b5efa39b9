#pragma once

// How the physics layer's objects are found again from Bullet's: every world object we add is
// tagged as a body or a lone collider, and every shape we make points back at its collider.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

enum WorldObjectTag : int { kBodyTag = 1, kColliderTag = 2 };

inline Rigidbody* BodyOf(const btCollisionObject& object) {
    return object.getUserIndex() == kBodyTag ? static_cast<Rigidbody*>(object.getUserPointer()) : nullptr;
}

inline Collider* LoneColliderOf(const btCollisionObject& object) {
    return object.getUserIndex() == kColliderTag ? static_cast<Collider*>(object.getUserPointer()) : nullptr;
}

inline bool IsOurs(const btCollisionObject& object) { return object.getUserIndex() == kBodyTag || object.getUserIndex() == kColliderTag; }

// The collider behind a contact or a hit: `childIndex` picks the part of a compound body.
inline Collider* ColliderAt(const btCollisionObject& object, int childIndex) {
    if (!IsOurs(object)) return nullptr;
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getUserPointer() == nullptr && shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

// Whether the object is, or is about to stay, in the active hierarchy. Hooks run parent first, so
// while a parent is being switched off its children still read as active; the flags do not lie.
inline bool StaysActive(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
        const GameObject& at = t->GetGameObject();
        if (!at.IsActiveSelf() || at.IsBeingDestroyed()) return false;
    }
    return true;
}

}  // namespace engine
