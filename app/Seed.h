#pragma once

#include <cstdint>
#include <optional>

#include <CLI/CLI.hpp>

namespace horde {

// A game launched without a seed draws a fresh one, so that no two launches play alike; the seed
// in use goes to standard output at start-up, so that a launch can be played again with --seed.
std::uint64_t LaunchSeed(const std::optional<std::uint64_t>& asked);

// Accepts a seed written as plain digits that fit 64 bits. The command-line library's own reading
// would take "-1" as the largest seed and clamp anything past it.
CLI::Validator SeedText();

}  // namespace horde
