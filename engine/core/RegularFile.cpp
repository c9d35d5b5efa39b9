#include "engine/core/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine {

namespace {
Fault Unreadable() { return std::string("cannot be read: ") + std::strerror(errno); }

Fault TooLong(std::size_t maxBytes) { return fmt::format("is longer than {} bytes, the most that is read", maxBytes); }

// Up to one byte past the limit, so that a file that grew since it was measured is caught too.
Fault ReadAll(int descriptor, std::size_t expected, std::size_t maxBytes, std::string& out) {
    std::string text(expected + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        if (length == text.size()) {
            if (length > maxBytes) return TooLong(maxBytes);
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(descriptor, text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Unreadable();
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
    }
    if (length > maxBytes) return TooLong(maxBytes);
    text.resize(length);
    out = std::move(text);
    return {};
}
}  // namespace

Fault ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) {
    // Without blocking, a pipe is opened at once whether or not anyone writes to it, and refused below.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return Unreadable();
    struct stat info {};
    Fault fault;
    if (::fstat(descriptor, &info) != 0) fault = Unreadable();
    else if (!S_ISREG(info.st_mode)) fault = "is not a regular file";
    else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) fault = TooLong(maxBytes);
    else fault = ReadAll(descriptor, static_cast<std::size_t>(info.st_size), maxBytes, out);
    ::close(descriptor);
    return fault;
}

}  // namespace engine
