#pragma once

#include <cstdint>

namespace engine {

// The one seedable generator of the process; headless runs are deterministic for a given seed.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // The seed last given to InitState; 1 before any, the generator's own start.
    static std::uint64_t Seed();
    // An integer in [min, max); min == max gives min. Reversed bounds draw from (max, min].
    static int Range(int min, int max);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};

}  // namespace engine
