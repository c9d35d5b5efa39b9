#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A set of layers, one bit per layer 0-31.
struct LayerMask {
    std::uint32_t value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

// The names of the 32 layers, from the project's data.
class Layers {
public:
    static constexpr int kCount = 32;
    static void SetName(int layer, std::string name);
    static const std::string& Name(int layer);
    // The layer with that name, or nothing.
    static std::optional<int> FromName(const std::string& name);
    static void ResetNames();

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
