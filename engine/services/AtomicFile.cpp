#include "engine/services/AtomicFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
Fault SystemFault(const std::filesystem::path& file, const char* step) {
    return fmt::format("{}: {} failed: {}", file.string(), step, std::strerror(errno));
}

Fault WriteAll(int descriptor, std::string_view contents, const std::filesystem::path& file) {
    while (!contents.empty()) {
        ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return SystemFault(file, "write");
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

bool SameFile(int descriptor, const std::filesystem::path& path) {
    struct stat opened {}, named {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// A fresh temporary beside the file, locked. Between its creation and the lock a cleaner may take
// it for abandoned and remove it; then the name no longer leads to it and another is made.
Fault CreateLockedTemporary(const std::filesystem::path& file, int& descriptor, std::filesystem::path& temporary) {
    for (;;) {
        std::string pattern = file.string() + AtomicFile::TemporaryInfix + "XXXXXX";
        descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor < 0) return SystemFault(pattern, "open");
        temporary = pattern;
        if (::flock(descriptor, LOCK_EX) != 0) {
            Fault fault = SystemFault(temporary, "lock");
            ::close(descriptor);
            return fault;
        }
        if (SameFile(descriptor, temporary)) return {};
        ::close(descriptor);
    }
}

// The rename itself is only durable once the directory entry is on disk as well. In the browser
// the files live in memory until the page writes them to its storage (app/web/pre.js).
void SyncDirectory(const std::filesystem::path& directory) {
#ifdef __EMSCRIPTEN__
    (void)directory;
    EM_ASM({ if (Module.persistData) Module.persistData(); });
#else
    int descriptor = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
#endif
}
}  // namespace

Fault AtomicFile::Write(const std::filesystem::path& file, std::string_view contents) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return fmt::format("{}: cannot create its folder: {}", file.string(), error.message());

    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return fmt::format("{}: is not a regular file", file.string());

    // A name of its own for each write: processes sharing a data folder must not write into, or
    // rename away, each other's temporaries. The lock is held until the rename is done.
    int descriptor = -1;
    std::filesystem::path temporary;
    if (Fault fault = CreateLockedTemporary(file, descriptor, temporary)) return fault;
    Fault fault = ::fchmod(descriptor, 0644) != 0 ? SystemFault(temporary, "chmod") : Fault();
    if (!fault) fault = WriteAll(descriptor, contents, temporary);
    if (!fault && ::fsync(descriptor) != 0) fault = SystemFault(temporary, "fsync");
    if (!fault && std::rename(temporary.c_str(), file.c_str()) != 0) fault = SystemFault(file, "rename");
    if (fault) std::filesystem::remove(temporary, error);
    if (::close(descriptor) != 0 && !fault) fault = SystemFault(temporary, "close");
    if (fault) return fault;
    SyncDirectory(file.parent_path());
    return {};
}

void AtomicFile::RemoveAbandoned(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string prefix = file.filename().string() + TemporaryInfix;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::filesystem::path temporary = entry->path();
        std::error_code unreadable;
        if (!temporary.filename().string().starts_with(prefix) || !entry->is_regular_file(unreadable)) continue;
        const int descriptor = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0) continue;
        // Locked: a writer at work. Renamed since it was opened: a writer that finished.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && SameFile(descriptor, temporary))
            std::filesystem::remove(temporary, unreadable);
        ::close(descriptor);
    }
}

}  // namespace engine
