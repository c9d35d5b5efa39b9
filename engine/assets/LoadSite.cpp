#include "engine/assets/LoadSite.h"

namespace engine {

void LoadSite::Fail(const nlohmann::json::json_pointer& at, const std::string& reason) {
    const std::string pointer = at.to_string();
    Fail((pointer.empty() ? "/" : pointer) + ": " + reason);
}

void LoadSite::Fail(const std::string& reason) {
    if (!Failed()) error = fileName + ": " + reason;
}

}  // namespace engine
