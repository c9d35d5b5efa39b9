#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::uint64_t seedInUse = 1;

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(seedInUse);
    return generator;
}

// A uniform draw in [0, span), by Lemire's multiply-and-shift with rejection ("Fast Random Integer
// Generation in an Interval", 2019). Written out rather than through the standard distributions,
// whose algorithms differ between C++ libraries: the browser build must draw what the desktop
// draws for the same seed. It is the algorithm GCC's library uses, so desktop seeds keep their draws.
std::uint64_t Below(std::uint64_t span) {
    __extension__ typedef unsigned __int128 Wide;  // a 64 × 64-bit product
    Wide product = static_cast<Wide>(Generator()()) * span;
    auto low = static_cast<std::uint64_t>(product);
    if (low < span) {
        const std::uint64_t uneven = (0 - span) % span;
        while (low < uneven) {
            product = static_cast<Wide>(Generator()()) * span;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    seedInUse = seed;
    Generator().seed(seed);
}

std::uint64_t Random::Seed() { return seedInUse; }

int Random::Range(int min, int max) {
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    if (span == 0) return min;
    if (span < 0) return static_cast<int>(max + 1 + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(-span))));
    return static_cast<int>(min + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(span))));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, and dividing by 2^24 - 1 reaches 1.
    constexpr std::uint64_t top = (1u << 24) - 1;
    return static_cast<float>(Generator()() >> 40) / static_cast<float>(top);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
