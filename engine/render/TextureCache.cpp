/*
 * Turns names into GL textures, made on first request and kept until the cache is destroyed. On a
 * miss Get calls Load, which tries the built-in patterns, then the image assets, and falls back to
 * a white pixel; all of them end in Upload. A GL context must be current from construction through
 * destruction.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/assets/AssetFaults.h"
#include "engine/render/RenderAssets.h"

namespace engine {

namespace {

using Texel = std::uint32_t;  // RGBA, red in the lowest byte

Texel Rgba(float r, float g, float b, float a = 1.0f) {
    // Adding 0.5 makes the cast round to nearest: 0.75 gives 191.25 + 0.5, stored as 191.
    const auto byte = [](float v) { return static_cast<Texel>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

GLuint Upload(int width, int height, const void* pixels, bool repeat) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

GLuint Generate(int size, bool repeat, const std::function<Texel(float u, float v)>& paint) {
    std::vector<Texel> pixels(static_cast<std::size_t>(size * size));
    // Paint is sampled at texel centres: with size 64, x = 0 gives u = 0.5 / 64, so u and v stay
    // strictly between 0 and 1.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<std::size_t>(y * size + x)] =
                paint((static_cast<float>(x) + 0.5f) / static_cast<float>(size), (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
    return Upload(size, size, pixels.data(), repeat);
}

float Hash(int x, int y) {
    // Unsigned arithmetic wraps on overflow, so a texel gets the same value, from 0 to 1, on every
    // run.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

const std::map<std::string, std::function<GLuint()>>& BuiltIns() {
    static const std::map<std::string, std::function<GLuint()>> builtIns{
        {"Checker", [] { return Generate(64, true, [](float u, float v) {
             const bool dark = (u < 0.5f) != (v < 0.5f);
             return dark ? Rgba(0.75f, 0.75f, 0.75f) : Rgba(1, 1, 1);
         }); }},
        {"Stripes", [] { return Generate(64, true, [](float u, float) {
             return std::fmod(u * 4.0f, 1.0f) < 0.5f ? Rgba(1, 1, 1) : Rgba(0.8f, 0.8f, 0.8f);
         }); }},
        {"Noise", [] { return Generate(128, true, [](float u, float v) {
             // Here u * 128 is x + 0.5, so the cast recovers the column; the 128 must match the
             // size given to Generate.
             const float n = 0.85f + 0.15f * Hash(static_cast<int>(u * 128), static_cast<int>(v * 128));
             return Rgba(n, n, n);
         }); }},
        {"Dot", [] { return Generate(64, false, [](float u, float v) {
             const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
             const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
             // Smoothstep fade: halfway to the edge a is 0.5, giving alpha 0.25 * 2 = 0.5; the
             // corners clamp to 0.
             return Rgba(1, 1, 1, a * a * (3.0f - 2.0f * a));
         }); }},
    };
    return builtIns;
}

}  // namespace

TextureCache::TextureCache() {
    const Texel pixel = Rgba(1, 1, 1);
    white = Upload(1, 1, &pixel, true);
    // Kept in the map so that Get finds it without Load and the destructor deletes it with the
    // rest.
    textures["White"] = white;
}

TextureCache::~TextureCache() {
    for (auto& [name, texture] : textures) glDeleteTextures(1, &texture);
}

GLuint TextureCache::Get(const std::string& name) {
    if (name.empty()) return white;
    auto found = textures.find(name);
    if (found != textures.end()) return found->second;
    const GLuint texture = Load(name);
    textures[name] = texture;
    return texture;
}

GLuint TextureCache::Load(const std::string& name) {
    if (auto builtIn = BuiltIns().find(name); builtIn != BuiltIns().end()) return builtIn->second();
    std::shared_ptr<const TextureImage> image;
    if (auto fault = FindTexture(name, image)) {
        // Get stores the fallback under this name, so the failure is not reported again. It is a
        // new texture, not the shared white, so the destructor deletes each handle once.
        AssetFaults::Report(*fault);
        const Texel pixel = Rgba(1, 1, 1);
        return Upload(1, 1, &pixel, true);
    }
    // Images store their top row first; texture coordinates start at the bottom.
    const auto rowBytes = static_cast<std::ptrdiff_t>(image->width) * 4;
    std::vector<std::uint8_t> flipped(image->rgba.size());
    // With height 3, row 0 is filled from source row 2 and row 2 from source row 0.
    for (int y = 0; y < image->height; ++y)
        std::copy_n(image->rgba.begin() + (image->height - 1 - y) * rowBytes, rowBytes, flipped.begin() + y * rowBytes);
    return Upload(image->width, image->height, flipped.data(), true);
}

}  // namespace engine
