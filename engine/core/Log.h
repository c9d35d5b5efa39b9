#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

// The debug log: every line is kept for tests and state dumps, and echoed to stderr unless quiet
// or below the level echoed (a player's console shows warnings and errors, a developer's all).
class Log {
public:
    enum class Level { Info, Warning, Error };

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

    // Lines as written, warnings and errors prefixed with their level.
    static const std::vector<std::string>& Lines();
    static void Clear();
    static void SetEcho(bool echoToStderr);
    // Lines of this level and above are echoed; Info, every line, until set.
    static void SetEchoFrom(Level lowest);
};

}  // namespace engine
