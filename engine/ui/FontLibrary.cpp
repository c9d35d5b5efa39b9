/*
 * Opens font faces on demand through SDL_ttf and caches them by bold, italic and pixel size. Get
 * starts the library on first use, then returns the cached pointer or opens the file. The cache
 * owns the fonts, so callers must not close them.
 */
#include "engine/ui/FontLibrary.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct CloseFont {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

const char* FaceFile(bool bold, bool italic) {
    if (bold && italic) return "DejaVuSans-BoldOblique.ttf";
    if (bold) return "DejaVuSans-Bold.ttf";
    if (italic) return "DejaVuSans-Oblique.ttf";
    return "DejaVuSans.ttf";
}

bool Started() {
    // The static runs TTF_Init once; a failure is remembered, so it is neither retried nor logged
    // again.
    static const bool started = [] {
        if (TTF_Init() == 0) return true;
        Log::Error("fonts: SDL_ttf did not start: {}", TTF_GetError());
        return false;
    }();
    return started;
}
}  // namespace

std::filesystem::path FontLibrary::Folder() {
    const char* variable = std::getenv("HORDE_FONTS");
    // A variable that is set but empty counts as unset.
    return variable && *variable ? std::filesystem::path(variable) : std::filesystem::path("/usr/share/fonts/truetype/dejavu");
}

TTF_Font* FontLibrary::Get(bool bold, bool italic, int pixelSize) {
    using Key = std::tuple<bool, bool, int>;
    static std::map<Key, std::unique_ptr<TTF_Font, CloseFont>> fonts;  // null: failed, reported
    if (!Started()) return nullptr;
    const Key key{bold, italic, pixelSize};
    if (auto found = fonts.find(key); found != fonts.end()) return found->second.get();

    const std::filesystem::path file = Folder() / FaceFile(bold, italic);
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) Log::Error("{}: cannot open the font: {}", file.string(), TTF_GetError());
    // A null is stored too, so a face that failed is not tried again while the process runs.
    return fonts.emplace(key, font).first->second.get();
}

}  // namespace engine
