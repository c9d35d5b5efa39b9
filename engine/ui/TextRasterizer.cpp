#include "engine/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {
// Beyond this a size from data is a mistake, and rendering it would only eat memory.
constexpr int maxPixelSize = 512;

struct Surface {
    explicit Surface(SDL_Surface* rendered)
        : pixels(rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {
        if (rendered) SDL_FreeSurface(rendered);
    }
    ~Surface() {
        if (pixels) SDL_FreeSurface(pixels);
    }
    Surface(Surface&& other) noexcept : pixels(std::exchange(other.pixels, nullptr)) {}
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    SDL_Surface* pixels;
};

struct Piece {
    Surface glyphs;
    Surface outline;  // empty without an outline
    int ascent;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

SDL_Color ToSdl(const Color& color) {
    auto channel = [](float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// Straight-alpha "over" of one RGBA surface onto the bitmap at (left, top).
void Composite(const SDL_Surface& source, int left, int top, Bitmap& target) {
    for (int y = 0; y < source.h; ++y) {
        const auto* row = static_cast<const Uint8*>(source.pixels) + static_cast<std::ptrdiff_t>(y) * source.pitch;
        for (int x = 0; x < source.w; ++x) {
            const int tx = left + x, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            const Uint8* from = row + x * 4;
            Uint8* to = &target.rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(target.width) + static_cast<std::size_t>(tx)) * 4];
            const float a = from[3] / 255.0f, b = to[3] / 255.0f;
            const float out = a + b * (1.0f - a);
            if (out <= 0.0f) continue;
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<Uint8>(std::lround((from[c] * a + to[c] * b * (1.0f - a)) / out));
            to[3] = static_cast<Uint8>(std::lround(out * 255.0f));
        }
    }
}

std::vector<std::vector<TextRun>> SplitLines(const std::vector<TextRun>& runs) {
    std::vector<std::vector<TextRun>> lines(1);
    for (const TextRun& run : runs) {
        std::size_t start = 0;
        for (std::size_t newline; (newline = run.text.find('\n', start)) != std::string::npos; start = newline + 1) {
            lines.back().push_back({run.text.substr(start, newline - start), run.style});
            lines.emplace_back();
        }
        lines.back().push_back({run.text.substr(start), run.style});
    }
    return lines;
}

Line RenderLine(const std::vector<TextRun>& runs, const TextLayoutOptions& options, int outline) {
    Line line;
    for (const TextRun& run : runs) {
        const int pixelSize = std::clamp(static_cast<int>(std::lround(run.style.size * options.pixelsPerUnit)), 1, maxPixelSize);
        TTF_Font* font = FontLibrary::Get(run.style.bold, run.style.italic, pixelSize);
        if (!font) continue;
        line.ascent = std::max(line.ascent, TTF_FontAscent(font));
        line.height = std::max(line.height, TTF_FontLineSkip(font));
        if (run.text.empty()) continue;
        SDL_Surface* outlined = nullptr;
        if (outline > 0) {
            TTF_SetFontOutline(font, outline);
            outlined = TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(options.outlineColor));
            TTF_SetFontOutline(font, 0);
        }
        Piece piece{Surface(TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(run.style.color))), Surface(outlined),
                    TTF_FontAscent(font)};
        if (!piece.glyphs.pixels) continue;
        line.width += piece.glyphs.pixels->w;
        line.pieces.push_back(std::move(piece));
    }
    return line;
}
}  // namespace

std::shared_ptr<const Bitmap> TextRasterizer::Rasterize(const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
    const int outline = static_cast<int>(std::lround(std::max(0.0f, options.outlineWidth) * options.pixelsPerUnit));
    std::vector<Line> lines;
    for (const auto& lineRuns : SplitLines(runs)) lines.push_back(RenderLine(lineRuns, options, outline));

    auto bitmap = std::make_shared<Bitmap>();
    for (const Line& line : lines) {
        bitmap->width = std::max(bitmap->width, line.width + 2 * outline);
        bitmap->height += line.height;
    }
    bitmap->height += 2 * outline;
    if (bitmap->width <= 2 * outline) return nullptr;
    bitmap->rgba.assign(static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height) * 4, 0);

    int top = outline;
    for (const Line& line : lines) {
        int left = outline + static_cast<int>(std::lround(static_cast<float>(bitmap->width - 2 * outline - line.width) *
                                                          options.lineAlignment));
        for (const Piece& piece : line.pieces) {
            const int pieceTop = top + line.ascent - piece.ascent;
            if (piece.outline.pixels) Composite(*piece.outline.pixels, left - outline, pieceTop - outline, *bitmap);
            Composite(*piece.glyphs.pixels, left, pieceTop, *bitmap);
            left += piece.glyphs.pixels->w;
        }
        top += line.height;
    }
    return bitmap;
}

}  // namespace engine
