#include "engine/services/FileAnalytics.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Fault.h"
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
    line["params"] = event.params ? nlohmann::ordered_json(*event.params) : nlohmann::ordered_json();
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
// The events file held open for one flush, locked against other processes appending to it: each
// event goes in with one write, and one that fails part-way is cut off again, so that the file
// only ever holds whole lines.
class EventFile {
public:
    explicit EventFile(const std::filesystem::path& path) : file(path) {}
    ~EventFile() {
        if (descriptor >= 0) ::close(descriptor);
    }
    EventFile(const EventFile&) = delete;
    EventFile& operator=(const EventFile&) = delete;

    // Anything but a regular file is refused. Opened for reading too and without blocking, a pipe
    // opens at once, reader or none, and is refused by what it is.
    Fault Open() {
        std::error_code unknown;
        const std::filesystem::file_status status = std::filesystem::status(file, unknown);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return NotRegular();
        descriptor = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
        if (descriptor < 0) return Failed("cannot open");
        struct stat info {};
        if (::fstat(descriptor, &info) != 0) return Failed("cannot open");
        if (!S_ISREG(info.st_mode)) return NotRegular();
        if (::flock(descriptor, LOCK_EX) != 0) return Failed("cannot lock");
        return {};
    }

    // A line left without its end (a writer killed mid-line) is ended, so the next event is not glued on.
    Fault StartOnNewLine() {
        const off_t size = ::lseek(descriptor, 0, SEEK_END);
        if (size < 0) return Failed("cannot write");
        char last = '\n';
        if (size > 0 && ::pread(descriptor, &last, 1, size - 1) != 1) return Failed("cannot read");
        return last == '\n' ? Fault() : Append("\n");
    }

    Fault Append(const std::string& text) {
        const off_t size = ::lseek(descriptor, 0, SEEK_END);
        if (size < 0) return Failed("cannot write");
        ssize_t written = 0;
        do written = ::write(descriptor, text.data(), text.size());
        while (written < 0 && errno == EINTR);
        if (written == static_cast<ssize_t>(text.size())) return {};
        Fault fault = written < 0 ? Failed("cannot write") : file.string() + ": cannot write: the device took only part of a line";
        if (::ftruncate(descriptor, size) != 0) return Failed("cannot write, nor cut off the part written");
        return fault;
    }

private:
    Fault NotRegular() const { return file.string() + ": is not a regular file"; }
    Fault Failed(const char* what) const { return fmt::format("{}: {}: {}", file.string(), what, std::strerror(errno)); }

    const std::filesystem::path& file;
    int descriptor = -1;
};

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

bool FileAnalytics::WritePending(std::string& failure) {
    if (pending.empty()) return true;
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    EventFile events(file);
    Fault fault = events.Open();
    if (!fault) fault = events.StartOnNewLine();
    std::size_t written = 0;
    while (!fault && written < pending.size())
        if (!(fault = events.Append(Line(pending[written], sessionId) + "\n"))) ++written;
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(written));
    if (fault) failure = *fault;
    return !fault;
}

}  // namespace engine
