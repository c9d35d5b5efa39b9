#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Gl.h"

namespace engine {

// Textures by name: the built-in "White", "Checker", "Stripes", "Noise" and "Dot" (a soft round
// particle), else textures/<name>.png of the current asset database. A texture that cannot be read is
// reported once and drawn white.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::string& name);
    GLuint White() const { return white; }

private:
    GLuint Load(const std::string& name);

    std::unordered_map<std::string, GLuint> textures;
    GLuint white = 0;
};

}  // namespace engine
