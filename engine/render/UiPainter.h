#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Gl.h"
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ShaderProgram.h"
#include "engine/ui/DrawList.h"

struct SDL_Window;

namespace engine {

// Draws a UI draw list over the current framebuffer: the frame's vertices in one buffer, one
// draw call for each run of items that show one texture with one filtering, the plain fills
// among them (which sample nothing) included. A bitmap shown at its
// own size (text, mostly) is drawn texel for texel, so that it stays sharp wherever its quad
// lands; scaled or turned, it is filtered. Bitmaps are uploaded once per pointer
// and their textures let go as soon as a frame no longer draws them, so labels whose text keeps
// changing do not pile up textures. Needs a current GL context for its whole life.
class UiPainter {
public:
    // A fault, and no painter, when the program does not build on this driver.
    static Fault Create(std::unique_ptr<UiPainter>& out);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Over a drawable of width × height pixels, whatever the 3D pass left bound.
    void Paint(const DrawList& list, int width, int height);

    // Whether the context this painter's GL objects live in is the current one. When it is not
    // (its window has closed) the driver has already freed them with the context.
    bool OwnsCurrentContext() const;

    int DrawCalls() const { return drawCalls; }
    std::size_t CachedTextures() const { return textures.size(); }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        float textured;  // 0 for a plain fill, 1 for a texel of the run's texture
    };
    struct Texture {
        GLuint name = 0;  // none: the run holds only plain fills so far
        GLuint sampler = 0;
        bool operator==(const Texture&) const = default;
    };
    struct Run {
        Texture texture;
        GLint first;
        GLsizei count;
    };
    struct CachedTexture {
        std::shared_ptr<const Bitmap> bitmap;  // held, so that its address cannot name other pixels
        GLuint texture;
        std::uint64_t lastFrame;
    };

    UiPainter();
    Fault Build();
    void Append(const DrawItem& item);
    GLuint TextureFor(const std::shared_ptr<const Bitmap>& bitmap);
    GLuint Upload(const Bitmap& bitmap) const;
    void ReleaseUnused();
    void Submit(int width, int height);

    std::unique_ptr<ShaderProgram> program;
    GLuint vertexArray = 0, vertexBuffer = 0, white = 0;
    GLuint texelForTexel = 0, filtered = 0;  // samplers
    void* context;
    SDL_Window* window;
    std::unordered_map<const Bitmap*, CachedTexture> textures;
    std::uint64_t frame = 0;
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
    int drawCalls = 0;
};

}  // namespace engine
