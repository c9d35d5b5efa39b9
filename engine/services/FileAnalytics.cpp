/*
 * Holds analytics events in memory and appends them as text lines to a file. Flush and the
 * destructor both go through WritePending, which empties the list only after the write and the
 * close have succeeded. The session id is set at construction, so lines from one object can be
 * grouped by it.
 */
#include "engine/services/FileAnalytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"

namespace engine {

namespace {
// Formats UTC with milliseconds: 1500 ms after the epoch gives 1970-01-01T00:00:01.500Z, and {:03}
// pads 7 ms to 007.
std::string IsoTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
    const std::time_t seconds = duration_cast<std::chrono::seconds>(sinceEpoch).count();
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", stamp, sinceEpoch.count() % 1000);
}

// One event as a line of the file; a name or parameter string that is not UTF-8 cannot break it.
std::string Line(const AnalyticsEvent& event, const std::string& sessionId) {
    nlohmann::ordered_json line;
    line["time"] = IsoTime(event.time);
    line["session"] = sessionId;
    line["name"] = event.name;
    // Missing parameters become an explicit null, so the key is there either way.
    line["params"] = event.params ? nlohmann::ordered_json(*event.params) : nlohmann::ordered_json();
    // Indent -1 puts the object on one line, and newlines inside strings are escaped, which keeps
    // one event to a line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

std::unique_ptr<Analytics> Analytics::CreateDefault() {
    return std::make_unique<FileAnalytics>(DataDirectory::Get() / FileAnalytics::fileName);
}

FileAnalytics::FileAnalytics(std::filesystem::path eventsFile, std::string session, Clock wallClock)
    : Analytics(std::move(wallClock)), file(std::move(eventsFile)), sessionId(std::move(session)) {}

// Last chance for buffered events; silent, because the log may already be gone at exit.
FileAnalytics::~FileAnalytics() {
    std::string ignored;
    WritePending(ignored);
}

std::string FileAnalytics::NewSessionId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> nibble(0, 15);
    std::string id;
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[nibble(device)];
    return id;
}


// The flag is not cleared by a later success, so one object warns at most once.
void FileAnalytics::Flush() {
    std::string failure;
    if (WritePending(failure) || failureLogged) return;
    Log::Warning("analytics: {}; events are kept for the next flush", failure);
    failureLogged = true;
}

// On false, pending is left as it was. With nothing pending it returns before touching the disk,
// so a run without events creates no file.
bool FileAnalytics::WritePending(std::string& failure) {
    if (pending.empty()) return true;
    std::error_code error;
    // The error code keeps this from throwing; a folder that could not be made shows up as the
    // failed fopen below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::FILE* out = std::fopen(file.c_str(), "ab");
    if (!out) {
        failure = fmt::format("{}: cannot open: {}", file.string(), std::strerror(errno));
        return false;
    }
    std::string text;
    for (const AnalyticsEvent& event : pending) text += Line(event, sessionId) + "\n";
    // Flushing here brings out errors that buffering would hide, while errno can still be put in
    // the message.
    bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
    if (!written) failure = fmt::format("{}: cannot write: {}", file.string(), std::strerror(errno));
    // fclose stands first in the condition so that the file is closed even when the write failed.
    written = std::fclose(out) == 0 && written;
    if (written) pending.clear();
    return written;
}

}  // namespace engine
