#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

// The debug log: the latest lines are kept for tests and state dumps, and every line is echoed to
// stderr unless quiet or below the level echoed (a player's console shows warnings and errors, a
// developer's all).
class Log {
public:
    enum class Level { Info, Warning, Error };

    // A long run keeps no more lines than this: the oldest tenth goes when one more would not fit.
    static constexpr std::size_t kKeptLines = 10000;

    static void Write(Level level, std::string_view message);
    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Warning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    // The kept lines as written, oldest first, warnings and errors prefixed with their level.
    static const std::vector<std::string>& Lines();
    static void Clear();
    static void SetEcho(bool echoToStderr);
    // Lines of this level and above are echoed; Info, every line, until set.
    static void SetEchoFrom(Level lowest);
};

}  // namespace engine
