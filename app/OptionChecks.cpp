#include "app/OptionChecks.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "engine/sim/Scenario.h"

namespace horde {

namespace {
// The whole text as a number of that type, or nothing.
template <class Number>
std::optional<Number> Read(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}
}  // namespace

CLI::Validator LevelNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<int> level = Read<int>(text);
            if (!level || *level < 1 || *level > kHighestLevel) return fmt::format("expected a level from 1 to {}", kHighestLevel);
            return {};
        },
        "");  // each option names its value itself
}

CLI::Validator GameSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> seconds = Read<double>(text);
            if (!seconds || !(*seconds >= 0 && *seconds <= engine::Scenario::kLongestRun))
                return fmt::format("expected seconds from 0 to {}", engine::Scenario::kLongestRun);
            return {};
        },
        "");
}

}  // namespace horde
