/*
 * Decodes an image with SDL_image, converts it to one fixed pixel layout and copies it into a
 * tightly packed vector. The output is untouched until both SDL steps have succeeded.
 */
#include "engine/assets/Bitmap.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

namespace engine {

Fault Bitmap::Read(const std::filesystem::path& file, Bitmap& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return fmt::format("cannot read the image: {}", IMG_GetError());
    // RGBA32 means the bytes lie in memory as R, G, B, A whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fmt::format("cannot convert the image to RGBA: {}", SDL_GetError());
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Rows are copied one by one because SDL may pad them: a row 3 pixels wide has 12 bytes of
    // pixels, but its pitch can be larger.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    SDL_FreeSurface(rgba);
    return {};
}

}  // namespace engine
