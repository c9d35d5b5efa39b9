/*
 * Copies a surface's two values onto a collider and converts them to and from JSON, refusing
 * unknown keys and non-numbers.
 */
#include "engine/physics/PhysicsMaterial.h"

#include "engine/physics/Collider.h"

namespace engine {

// Sets the collider's fields only; PhysicsSystem hands them to Bullet when it adds a lone collider
// or rebuilds a body.
void PhysicsMaterial::ApplyTo(Collider& collider) const {
    collider.friction = friction;
    collider.bounciness = bounciness;
}

Json Codec<PhysicsMaterial>::Save(const PhysicsMaterial& material, const SaveContext&) {
    return {{"friction", FloatJson(material.friction)}, {"bounciness", FloatJson(material.bounciness)}};
}

Fault Codec<PhysicsMaterial>::Load(const Json& in, PhysicsMaterial& out, LoadContext&) {
    if (!in.is_object()) return "expected {\"friction\": number, \"bounciness\": number}";
    // Starts from the defaults, so {"friction": 0.2} gives bounciness 0 whatever `out` held, and a
    // fault midway leaves `out` untouched.
    PhysicsMaterial read;
    for (const auto& [key, value] : in.items()) {
        float* target = key == "friction" ? &read.friction : key == "bounciness" ? &read.bounciness : nullptr;
        if (!target) return "unknown key \"" + key + "\"; expected friction or bounciness";
        if (!value.is_number()) return key + ": expected a number";
        *target = value.get<float>();
    }
    out = read;
    return {};
}

}  // namespace engine
