#include "engine/ui/SpriteLibrary.h"

#include "engine/assets/AssetDatabase.h"

namespace engine {

namespace {

// Sprites are a kind of their own, though the pixels are a plain bitmap, so that a texture of
// the same name is not mistaken for one.
struct Sprite : Bitmap {};

std::shared_ptr<const Sprite> ReadSprite(const std::filesystem::path& file, LoadSite& site) {
    auto sprite = std::make_shared<Sprite>();
    if (auto fault = Bitmap::Read(file, *sprite)) site.Fail(*fault);
    return site.Failed() ? nullptr : sprite;
}

AssetDatabase& Sprites() {
    AssetDatabase& assets = AssetDatabase::Current();
    if (!assets.HasKind<Sprite>()) assets.RegisterFileKind<Sprite>("sprites", ".png", &ReadSprite);
    return assets;
}

}  // namespace

Fault SpriteLibrary::Find(const std::string& name, std::shared_ptr<const Bitmap>& out) {
    out = nullptr;
    if (name.empty()) return {};
    std::shared_ptr<const Sprite> sprite;
    if (auto fault = Sprites().Load(name, sprite)) return "sprite '" + name + "': " + *fault;
    out = std::move(sprite);
    return {};
}

}  // namespace engine
