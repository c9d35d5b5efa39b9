#include "engine/services/AtomicFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdlib.h>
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
    // rename away, each other's temporaries.
    std::string pattern = file.string() + TemporaryInfix + "XXXXXX";
    int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) return SystemFault(pattern, "open");
    const std::filesystem::path temporary = pattern;
    Fault fault = ::fchmod(descriptor, 0644) != 0 ? SystemFault(temporary, "chmod") : Fault();
    if (!fault) fault = WriteAll(descriptor, contents, temporary);
    if (!fault && ::fsync(descriptor) != 0) fault = SystemFault(temporary, "fsync");
    if (::close(descriptor) != 0 && !fault) fault = SystemFault(temporary, "close");
    if (!fault && std::rename(temporary.c_str(), file.c_str()) != 0) fault = SystemFault(file, "rename");
    if (fault) {
        std::filesystem::remove(temporary, error);
        return fault;
    }
    SyncDirectory(file.parent_path());
    return {};
}

}  // namespace engine
