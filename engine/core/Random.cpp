#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::uint64_t seedInUse = 1;

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(seedInUse);
    return generator;
}

// A draw in [0, span).
std::uint64_t Below(std::uint64_t span) {
    return std::uniform_int_distribution<std::uint64_t>(0, span - 1)(Generator());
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
