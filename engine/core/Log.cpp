/*
 * Prefixes messages by level, echoes them to stderr and keeps the latest in memory. Each message
 * passes through Write, which consults the echo settings and appends to the one LogState that the
 * other methods read or change.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
    Log::Level echoFrom = Log::Level::Info;
};

// Built on the first call, so logging already works during static initialisation.
LogState& State() {
    static LogState state;
    return state;
}

std::string Decorate(Log::Level level, std::string_view message) {
    switch (level) {
        case Log::Level::Warning: return "warning: " + std::string(message);
        case Log::Level::Error: return "error: " + std::string(message);
        case Log::Level::Info: break;
    }
    return std::string(message);
}

}  // namespace

void Log::Write(Level level, std::string_view message) {
    std::string line = Decorate(level, message);
    // The comparison relies on Level being declared from least to most severe.
    if (State().echo && level >= State().echoFrom) std::fprintf(stderr, "%s\n", line.c_str());
    std::vector<std::string>& lines = State().lines;
    // A tenth at a time, so that a line costs the same however long the run.
    if (lines.size() == kKeptLines) lines.erase(lines.begin(), lines.begin() + kKeptLines / 10);
    lines.push_back(std::move(line));
}

// This is the live buffer: a later Write may move or erase its strings.
const std::vector<std::string>& Log::Lines() { return State().lines; }

void Log::Clear() { State().lines.clear(); }

void Log::SetEcho(bool echoToStderr) { State().echo = echoToStderr; }

void Log::SetEchoFrom(Level lowest) { State().echoFrom = lowest; }

}  // namespace engine
