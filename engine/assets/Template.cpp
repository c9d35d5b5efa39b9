/*
 * Reads a document into a prototype scene and gives out the template only if reading and reference
 * resolving both succeed.
 */
#include "engine/assets/Template.h"

#include "engine/assets/SceneReader.h"

namespace engine {

std::shared_ptr<const Template> Template::Load(const nlohmann::json& document, LoadSite& site) {
    // The constructor is private, so make_shared cannot call it.
    std::shared_ptr<Template> loaded(new Template());
    SceneReader reader(*loaded->prototype, site);
    loaded->root = reader.ReadObject(document, nlohmann::json::json_pointer(), nullptr);
    if (!loaded->root || !reader.Finish()) return nullptr;
    return loaded;
}

}  // namespace engine
