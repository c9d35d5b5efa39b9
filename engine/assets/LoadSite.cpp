/*
 * Turns faults into one line of text and keeps the first; the overloads and CheckKeys all end in
 * the Fail that takes only a reason.
 */
#include "engine/assets/LoadSite.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/JsonKeys.h"

namespace engine {

bool LoadSite::Fail(const nlohmann::json::json_pointer& at, const std::string& reason) {
    const std::string pointer = at.to_string();
    // The empty pointer means the whole document, shown as "/": "build.json: /: reason".
    return Fail((pointer.empty() ? "/" : pointer) + ": " + reason);
}

LoadSite LoadSite::InMemory() { return LoadSite(AssetDatabase::Current(), ""); }

bool LoadSite::CheckKeys(const Json& object, const Json::json_pointer& at, std::initializer_list<std::string_view> allowed) {
    Fault fault = engine::CheckKeys(object, at, allowed);
    if (fault) Fail(*fault);
    return !fault;
}

bool LoadSite::Fail(const std::string& reason) {
    if (!Failed()) error = fileName.empty() ? reason : fileName + ": " + reason;
    return false;
}

}  // namespace engine
