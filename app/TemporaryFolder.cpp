#include "app/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace horde {

namespace {
// The system's temporary directory as the environment names it, for a fault line.
std::string TemporaryRootText() {
    const char* named = std::getenv("TMPDIR");
    return named ? std::string("TMPDIR=") + named : std::string("the temporary directory");
}
}  // namespace

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    // A TMPDIR that names nothing or a file is the environment's fault, not a reason to abort.
    std::error_code error;
    const std::filesystem::path root = std::filesystem::temp_directory_path(error);
    if (error) {
        fault = "cannot make a temporary data directory: " + TemporaryRootText() + ": " + error.message();
        return;
    }
    std::string pattern = (root / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path = pattern;
    else fault = "cannot make a temporary data directory in " + root.string() + ": " + std::strerror(errno);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

}  // namespace horde
