/*
 * Builds a template by reading its JSON into a scene the template owns, and hands it out only when
 * the references resolve and the size fits; a failure gives null.
 */
#include "engine/assets/Template.h"

#include <fmt/format.h>

#include "engine/assets/SceneReader.h"

namespace engine {

std::shared_ptr<const Template> Template::Load(const nlohmann::json& document, LoadSite& site) {
    std::shared_ptr<Template> loaded(new Template());
    SceneReader reader(*loaded->prototype, site);
    loaded->root = reader.ReadObject(document, nlohmann::json::json_pointer(), nullptr);
    if (!loaded->root || !reader.Finish()) return nullptr;
    loaded->objectCount = reader.ObjectsMade();
    // Exactly 100000 objects still pass; 100001 fail.
    if (loaded->objectCount > kMaxObjects) {
        site.Fail(fmt::format("holds {} objects; a template may hold at most {}", loaded->objectCount, kMaxObjects));
        return nullptr;
    }
    return loaded;
}

}  // namespace engine
