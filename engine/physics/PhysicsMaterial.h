#pragma once

#include "engine/reflect/Codec.h"

namespace engine {

class Collider;

// A surface that can be given to colliders: in data {"friction": 0.6, "bounciness": 0}, either key optional.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;

    void ApplyTo(Collider& collider) const;
};

template <>
struct Codec<PhysicsMaterial> : PlainCopy<PhysicsMaterial> {
    static Json Save(const PhysicsMaterial& material, const SaveContext&);
    static Fault Load(const Json& in, PhysicsMaterial& out, LoadContext&);
};

}  // namespace engine
