/*
 * Reads sprite files for the asset database and finds sprites by name, reporting trouble as a
 * fault that names the sprite.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/assets/AssetDatabase.h"

namespace engine {

std::shared_ptr<const Sprite> SpriteLibrary::Read(const std::filesystem::path& file, LoadSite& site) {
    auto sprite = std::make_shared<Sprite>();
    if (auto fault = Bitmap::Read(file, *sprite)) site.Fail(*fault);
    return site.Failed() ? nullptr : sprite;
}

Fault SpriteLibrary::Find(const std::string& name, std::shared_ptr<const Bitmap>& out) {
    // Cleared first, so an empty name or a failed load does not leave the caller with its previous
    // bitmap.
    out = nullptr;
    if (name.empty()) return {};
    std::shared_ptr<const Sprite> sprite;
    if (auto fault = AssetDatabase::Current().Load(name, sprite)) return "sprite '" + name + "': " + *fault;
    out = std::move(sprite);
    return {};
}

}  // namespace engine
