#include "engine/assets/LoadSite.h"

namespace engine {

void LoadSite::Fail(const nlohmann::json::json_pointer& at, const std::string& reason) {
    if (Failed()) return;
    const std::string pointer = at.to_string();
    error = fileName + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason;
}

}  // namespace engine
