/*
 * Settles and prints the seed of a launch, and checks seeds typed on the command line.
 */
#include "app/Seed.h"

#include <charconv>
#include <cstdio>
#include <random>
#include <string>

namespace horde {

std::uint64_t LaunchSeed(const std::optional<std::uint64_t>& asked) {
    // A drawn seed comes from one 32-bit value, while a given one may use all 64 bits.
    const std::uint64_t seed = asked ? *asked : std::random_device{}();
    std::printf("seed %llu (--seed %llu plays it again)\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
    // Shows the line at once even when output goes to a pipe.
    std::fflush(stdout);
    return seed;
}

CLI::Validator SeedText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // "12x" fails because reading stops at the x, "-1" because an unsigned number takes no
            // sign, and a number past 64 bits by its error code.
            if (text.empty() || error != std::errc() || stop != end) return "expected a whole number from 0 to 18446744073709551615";
            return {};
        },
        "");  // each option names its value itself
}

}  // namespace horde
