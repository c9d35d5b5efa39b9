#include "app/OptionChecks.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/sim/Scenario.h"

namespace horde {

namespace {
// The whole text as an int, or nothing.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The whole text as a double, or nothing (the browser's C++ library reads no floats with from_chars).
std::optional<double> ReadDouble(const std::string& text) {
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    if (text.empty() || stop != text.c_str() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

CLI::Validator LevelNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<int> level = ReadInt(text);
            if (!level || *level < 1 || *level > kHighestLevel) return fmt::format("expected a level from 1 to {}", kHighestLevel);
            return {};
        },
        "");  // each option names its value itself
}

CLI::Validator GameSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> seconds = ReadDouble(text);
            if (!seconds || !(*seconds >= 0 && *seconds <= engine::Scenario::kLongestRun))
                return fmt::format("expected seconds from 0 to {}", engine::Scenario::kLongestRun);
            return {};
        },
        "");
}

}  // namespace horde
