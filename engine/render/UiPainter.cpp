#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <SDL.h>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

const char* const kVertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in float textured;
uniform mat4 projection;
out vec2 textureUv;
out vec4 tint;
flat out int sampled;
void main() {
    gl_Position = projection * vec4(position, 0.0, 1.0);
    // Bitmaps are uploaded top row first, so the texture's t runs down the picture.
    textureUv = vec2(uv.x, 1.0 - uv.y);
    tint = color;
    sampled = int(textured + 0.5);
}
)";

// One texture a call, and none for a plain fill: a software rasteriser pays for every texture a
// fragment might read, and panels are mostly plain fills over the whole screen.
const char* const kFragmentSource = R"(
in vec2 textureUv;
in vec4 tint;
flat in int sampled;
uniform sampler2D image;
out vec4 fragColor;
void main() {
    // The textures have no mipmaps and each sampler filters alike up close and far off, so
    // level 0 is what an implicit level would pick.
    vec4 texel = sampled != 0 ? textureLod(image, textureUv, 0.0) : vec4(1.0);  // premultiplied
    fragColor = vec4(texel.rgb * tint.rgb, texel.a) * tint.a;
}
)";

// The painter marks the window whose context holds its objects. Neither a context's address nor
// a window's id tells a new window from a closed one: SDL starts its ids again when the video
// subsystem starts again, and a new context can take the freed one's address.
const char* const kPainterKey = "horde.uiPainter";

// glTexImage2D reads width × height × 4 bytes without knowing how many there are, so the size must
// match exactly: 2x3 pixels need 24 bytes. Testing for positive sizes first keeps a negative one
// from turning huge in the casts.
bool HoldsItsPixels(const Bitmap& bitmap) {
    return bitmap.width > 0 && bitmap.height > 0 &&
           bitmap.rgba.size() == static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4;
}

// Whether the item's quads cover exactly as many pixels as the texels they show, as a label's
// do: then filtering could only blur it.
bool ShownAtItsOwnSize(const DrawItem& item, std::size_t vertexCount) {
    // The bounds start inside out, so the first vertex sets both ends. The item must have a
    // texture, as its size is read below.
    glm::vec2 lowPosition(INFINITY), highPosition(-INFINITY), lowUv(INFINITY), highUv(-INFINITY);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        lowPosition = glm::min(lowPosition, item.triangles[i].position);
        highPosition = glm::max(highPosition, item.triangles[i].position);
        lowUv = glm::min(lowUv, item.triangles[i].uv);
        highUv = glm::max(highUv, item.triangles[i].uv);
    }
    // For a bitmap 100 texels wide, a uv span of 0.5 shows 50 texels: a quad 50.3 pixels wide
    // counts as its own size, one of 51 does not.
    const glm::vec2 texels = (highUv - lowUv) * glm::vec2(item.texture->width, item.texture->height);
    const glm::vec2 pixels = highPosition - lowPosition;
    return glm::all(glm::lessThan(glm::abs(pixels - texels), glm::vec2(0.5f)));
}

// A sampler bound to a unit overrides the texture's own settings, so one texture can be drawn both
// sharp and filtered in a frame. Clamping keeps the opposite edge from bleeding in.
GLuint MakeSampler(GLint filter) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

// With a vertex buffer bound, glVertexAttribPointer takes its pointer argument as a byte offset
// into that buffer.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

// The window is marked before Build runs, so that when Build fails the destructor still finds its
// context and cleans up; GL ignores names that are still 0.
UiPainter::UiPainter() : context(SDL_GL_GetCurrentContext()), window(SDL_GL_GetCurrentWindow()) {
    if (window) SDL_SetWindowData(window, kPainterKey, this);
}

Fault UiPainter::Create(std::unique_ptr<UiPainter>& out) {
    std::unique_ptr<UiPainter> painter(new UiPainter());
    if (auto fault = painter->Build()) return fault;
    out = std::move(painter);
    return {};
}

Fault UiPainter::Build() {
    if (auto fault = ShaderProgram::Link(kVertexSource, kFragmentSource, "UI", program)) return fault;
    program->Use();
    glUniform1i(program->Location("image"), 0);

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, textured)));
    glBindVertexArray(0);

    white = Upload(Bitmap{1, 1, {255, 255, 255, 255}});
    texelForTexel = MakeSampler(GL_NEAREST);
    // Sprites are drawn near their own size, so no mipmaps: label bitmaps change too often.
    filtered = MakeSampler(GL_LINEAR);
    return {};
}

UiPainter::~UiPainter() {
    // In another context the same numbers may name somebody else's objects, so nothing is deleted
    // there.
    if (!OwnsCurrentContext()) return;
    SDL_SetWindowData(window, kPainterKey, nullptr);
    // Bitmaps that failed the size check share the white texture, which is deleted once, after the
    // loop.
    for (const auto& [pixels, cached] : textures)
        if (cached.texture != white) glDeleteTextures(1, &cached.texture);
    glDeleteTextures(1, &white);
    const GLuint samplers[] = {texelForTexel, filtered};
    glDeleteSamplers(2, samplers);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

bool UiPainter::OwnsCurrentContext() const {
    SDL_Window* current = SDL_GL_GetCurrentWindow();
    // The stored window pointer is only compared, never followed, as it may be stale; the mark is
    // read from the current window, which exists.
    return current && current == window && SDL_GL_GetCurrentContext() == context && SDL_GetWindowData(current, kPainterKey) == this;
}

void UiPainter::Paint(const DrawList& list, int width, int height) {
    // Advanced before any item is appended, so that TextureFor stamps the textures of this frame
    // with a number no older entry has.
    ++frame;
    vertices.clear();
    runs.clear();
    for (const DrawItem& item : list) Append(item);
    // Only after every item is appended are this frame's textures all stamped; released earlier, a
    // texture still to be drawn could be deleted.
    ReleaseUnused();
    drawCalls = 0;
    // A minimised window can report an empty drawable.
    if (!runs.empty() && width > 0 && height > 0) Submit(width, height);
}

// A plain fill joins whatever run is open; a texture joins a run of its own texture, or one that
// has none yet. Runs keep the drawing order.
void UiPainter::Append(const DrawItem& item) {
    const std::size_t whole = item.triangles.size() - item.triangles.size() % 3;
    if (whole == 0) return;
    const GLuint texture = TextureFor(item.texture);
    const bool plain = texture == white;
    const Texture wanted = plain ? Texture{} : Texture{texture, ShownAtItsOwnSize(item, whole) ? texelForTexel : filtered};
    const bool joins = !runs.empty() && (plain || !runs.back().texture.name || runs.back().texture == wanted);
    if (!joins) runs.push_back({wanted, static_cast<GLint>(vertices.size()), 0});
    else if (!plain) runs.back().texture = wanted;
    runs.back().count += static_cast<GLsizei>(whole);
    const glm::vec4 color(item.color.r, item.color.g, item.color.b, item.color.a);
    for (std::size_t i = 0; i < whole; ++i)
        vertices.push_back({item.triangles[i].position, item.triangles[i].uv, color, plain ? 0.0f : 1.0f});
}

GLuint UiPainter::TextureFor(const std::shared_ptr<const Bitmap>& bitmap) {
    if (!bitmap) return white;
    // The address stands for the pixels, so pixels changed in place while the entry lives are not
    // uploaded again.
    auto found = textures.find(bitmap.get());
    if (found == textures.end()) {
        GLuint texture = white;
        // A malformed bitmap is cached with the white texture, so the error is logged once and not
        // again for each frame that draws it.
        if (HoldsItsPixels(*bitmap)) texture = Upload(*bitmap);
        else
            Log::Error("a UI bitmap of {}x{} pixels holds {} bytes instead of {}; it is drawn in its colour alone",
                       bitmap->width, bitmap->height, bitmap->rgba.size(),
                       static_cast<long long>(bitmap->width) * bitmap->height * 4);
        found = textures.emplace(bitmap.get(), CachedTexture{bitmap, texture, frame}).first;
    }
    found->second.lastFrame = frame;
    return found->second.texture;
}

// Textures hold their colours premultiplied by alpha: filtered between a sprite's edge and its
// clear surround, straight colours would bring in the surround's hidden colour as a dark rim.
GLuint UiPainter::Upload(const Bitmap& bitmap) const {
    // Adding 127 rounds to the nearest value: a colour of 101 at alpha 128 gives 12928, then
    // 13055, and 13055 / 255 is 51, where plain truncation would give 50.
    std::vector<std::uint8_t> premultiplied(bitmap.rgba);
    for (std::size_t i = 0; i < premultiplied.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            premultiplied[i + c] = static_cast<std::uint8_t>((premultiplied[i + c] * premultiplied[i + 3] + 127) / 255);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied.data());
    // Complete without mipmaps, whichever sampler draws it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return texture;
}

void UiPainter::ReleaseUnused() {
    // A bitmap missing from a single frame loses its texture, and is uploaded again when it
    // returns.
    std::erase_if(textures, [this](const auto& entry) {
        const CachedTexture& cached = entry.second;
        if (cached.lastFrame == frame) return false;
        if (cached.texture != white) glDeleteTextures(1, &cached.texture);
        return true;
    });
}

void UiPainter::Submit(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // flipped and rotated elements turn either way
    glEnable(GL_BLEND);
    // The fragments come premultiplied: the same picture as straight alpha over what is there.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program->Use();
    program->Set("projection", glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)));
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs) {
        // A run of plain fills samples nothing, but the unit still needs a complete texture.
        glBindTexture(GL_TEXTURE_2D, run.texture.name ? run.texture.name : white);
        glBindSampler(0, run.texture.sampler);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++drawCalls;
    }
    // The 3D pass sets its filtering on its textures (its shadow map's comparison too).
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

}  // namespace engine
