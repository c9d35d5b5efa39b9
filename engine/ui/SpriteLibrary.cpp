#include "engine/ui/SpriteLibrary.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Library {
    std::optional<std::filesystem::path> root;
    std::map<std::string, std::shared_ptr<const Bitmap>, std::less<>> sprites;  // null: failed, reported
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// Names stay inside the sprites folder: no absolute paths, no way up.
Fault CheckName(const std::string& name) {
    const std::filesystem::path path(name);
    if (path.is_absolute()) return "an absolute path";
    for (const auto& part : path)
        if (part == "..") return "a path that leaves the sprites folder";
    return {};
}
}  // namespace

void SpriteLibrary::SetRoot(std::filesystem::path assetsRoot) {
    TheLibrary().root = std::move(assetsRoot);
    TheLibrary().sprites.clear();
}

std::filesystem::path SpriteLibrary::Root() {
    if (TheLibrary().root) return *TheLibrary().root;
    const char* variable = std::getenv("HORDE_ASSETS");
    return variable && *variable ? std::filesystem::path(variable) : std::filesystem::path("assets");
}

std::shared_ptr<const Bitmap> SpriteLibrary::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& sprites = TheLibrary().sprites;
    if (auto found = sprites.find(name); found != sprites.end()) return found->second;

    const std::filesystem::path file = Root() / "sprites" / (name + ".png");
    auto bitmap = std::make_shared<Bitmap>();
    Fault fault = CheckName(name);
    if (fault) fault = "sprite '" + name + "': " + *fault;
    else fault = Read(file, *bitmap);
    if (fault) Log::Error("{}", *fault);
    return sprites[name] = fault ? nullptr : std::shared_ptr<const Bitmap>(std::move(bitmap));
}

Fault SpriteLibrary::Read(const std::filesystem::path& file, Bitmap& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return fmt::format("{}: cannot read the sprite: {}", file.string(), IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fmt::format("{}: cannot convert the sprite to RGBA: {}", file.string(), SDL_GetError());
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    SDL_FreeSurface(rgba);
    return {};
}

}  // namespace engine
