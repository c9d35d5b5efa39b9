/*
 * Creates a uniquely named directory with mkdtemp and removes its whole tree on destruction.
 */
#include "app/TemporaryFolder.h"

#include <cstdlib>
#include <string>

namespace horde {
namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "horde-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
}

}  // namespace horde
