#pragma once

#include <cstdint>

#include "engine/reflect/Codec.h"

namespace engine {

// Axes a body may not move along or turn about. Flags combine with |.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) == static_cast<std::uint8_t>(flags);
}

// In data, a list of flag names: ["FreezeRotation", "FreezePositionY"].
template <>
struct Codec<RigidbodyConstraints> : PlainCopy<RigidbodyConstraints> {
    static Json Save(RigidbodyConstraints value, const SaveContext&);
    static Fault Load(const Json& in, RigidbodyConstraints& out, LoadContext&);
};

}  // namespace engine
