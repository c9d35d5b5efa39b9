/*
 * Renders styled text runs into one RGBA bitmap with SDL_ttf. Runs are split at newlines, wrapped
 * if a width is given, and each resulting line is rendered to surfaces, one per run. Only when all
 * lines are measured is the bitmap sized; then the pieces are composited line by line from the
 * top. Runs whose font cannot be had are skipped.
 */
#include "engine/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {
// Beyond this a size from data is a mistake, and rendering it would only eat memory.
constexpr int maxPixelSize = 512;

// Takes over the rendered surface: converts it to RGBA32, whose bytes lie in R, G, B, A order on
// any platform, and frees the original. A null surface stays null.
struct Surface {
    explicit Surface(SDL_Surface* rendered)
        : pixels(rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {
        if (rendered) SDL_FreeSurface(rendered);
    }
    ~Surface() {
        if (pixels) SDL_FreeSurface(pixels);
    }
    // Moving empties the source, so each surface is freed once when pieces move into a line's
    // vector.
    Surface(Surface&& other) noexcept : pixels(std::exchange(other.pixels, nullptr)) {}
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    SDL_Surface* pixels;
};

struct Piece {
    Surface glyphs;
    Surface outline;  // empty without an outline
    // Pixels from the top of the surface to the baseline; lines up pieces of different sizes.
    int ascent;
};

// Width is the sum of the glyph surfaces, without the outline margin; ascent and height are the
// largest among the line's fonts.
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
            // Pixels outside the bitmap are dropped, so a surface may reach past its edges.
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            const Uint8* from = row + x * 4;
            Uint8* to = &target.rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(target.width) + static_cast<std::size_t>(tx)) * 4];
            const float a = from[3] / 255.0f, b = to[3] / 255.0f;
            const float out = a + b * (1.0f - a);
            // Both pixels are fully transparent; going on would divide by zero.
            if (out <= 0.0f) continue;
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<Uint8>(std::lround((from[c] * a + to[c] * b * (1.0f - a)) / out));
            // Written after the colours, which are weighted by the old alpha. White at alpha 128
            // over opaque black gives grey 128 at alpha 255.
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
        // Added even when empty, so that a blank line still has a run whose font gives it a
        // height: "a\n" becomes the lines "a" and "".
        lines.back().push_back({run.text.substr(start), run.style});
    }
    return lines;
}

TTF_Font* FontFor(const TextStyle& style, const TextLayoutOptions& options) {
    // Size in pixels, at least 1: 36 units at 1.5 pixels per unit is 54.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(style.size * options.pixelsPerUnit)), 1, maxPixelSize);
    return FontLibrary::Get(style.bold, style.italic, pixelSize);
}

int Measure(TTF_Font* font, std::string_view text) {
    int width = 0;
    if (!text.empty()) TTF_SizeUTF8(font, std::string(text).c_str(), &width, nullptr);
    return width;
}

// Each word with the spaces after it; spaces at the start make a word of their own.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        // Starting at 0 for a leading space makes those spaces a word. "ab  cd" gives "ab  " and
        // "cd".
        std::size_t end = text.find(' ', text.front() == ' ' ? 0 : 1);
        end = end == std::string_view::npos ? text.size() : text.find_first_not_of(' ', end);
        end = end == std::string_view::npos ? text.size() : end;
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

void TrimTrailingSpaces(std::vector<TextRun>& line) {
    if (line.empty()) return;
    std::string& text = line.back().text;
    // For text of spaces only, find_last_not_of gives npos, and npos + 1 is 0, so all of it goes.
    text.erase(text.find_last_not_of(' ') + 1);
}

// Greedy: a word that does not fit starts the next line; a word wider than the line keeps one
// to itself.
std::vector<std::vector<TextRun>> Wrap(const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
    std::vector<std::vector<TextRun>> lines(1);
    int width = 0;
    for (const TextRun& run : runs) {
        TTF_Font* font = FontFor(run.style, options);
        if (!font) continue;
        for (std::string_view word : Words(run.text)) {
            // The spaces after a word need not fit. With wrapWidth 100 and 60 used, a word of 38
            // stays on the line even if its space brings the total to 103.
            const std::string_view ink = word.substr(0, word.find_last_not_of(' ') + 1);
            // The width check keeps an overlong first word from leaving an empty line before it.
            if (width > 0 && width + Measure(font, ink) > options.wrapWidth) {
                // Spaces left at the break would count towards the line's width and shift centred
                // or right-aligned text.
                TrimTrailingSpaces(lines.back());
                lines.emplace_back();
                width = 0;
            }
            auto& line = lines.back();
            if (!line.empty() && line.back().style == run.style) line.back().text += word;
            else line.push_back({std::string(word), run.style});
            width += Measure(font, word);
        }
        if (run.text.empty()) lines.back().push_back(run);  // keeps the height of an empty line
    }
    return lines;
}

Line RenderLine(const std::vector<TextRun>& runs, const TextLayoutOptions& options, int outline) {
    Line line;
    for (const TextRun& run : runs) {
        TTF_Font* font = FontFor(run.style, options);
        if (!font) continue;
        // Measured before the empty-text check, so an empty run still gives the line its height.
        line.ascent = std::max(line.ascent, TTF_FontAscent(font));
        line.height = std::max(line.height, TTF_FontLineSkip(font));
        if (run.text.empty()) continue;
        SDL_Surface* outlined = nullptr;
        if (outline > 0) {
            TTF_SetFontOutline(font, outline);
            outlined = TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(options.outlineColor));
            // Set back before the glyphs are rendered from the same font below; otherwise they
            // would be outlined too.
            TTF_SetFontOutline(font, 0);
        }
        Piece piece{Surface(TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(run.style.color))), Surface(outlined),
                    TTF_FontAscent(font)};
        // A run that fails to render adds no width, though its font has already counted for the
        // height.
        if (!piece.glyphs.pixels) continue;
        line.width += piece.glyphs.pixels->w;
        line.pieces.push_back(std::move(piece));
    }
    return line;
}
}  // namespace

std::shared_ptr<const Bitmap> TextRasterizer::Rasterize(const std::vector<TextRun>& runs, const TextLayoutOptions& options) {
    // Whole pixels, with negative widths taken as 0: 1.5 units at 2 pixels per unit is 3.
    const int outline = static_cast<int>(std::lround(std::max(0.0f, options.outlineWidth) * options.pixelsPerUnit));
    std::vector<Line> lines;
    for (const auto& paragraph : SplitLines(runs)) {
        if (options.wrapWidth <= 0) {
            lines.push_back(RenderLine(paragraph, options, outline));
            continue;
        }
        for (const auto& wrapped : Wrap(paragraph, options)) lines.push_back(RenderLine(wrapped, options, outline));
    }

    auto bitmap = std::make_shared<Bitmap>();
    for (const Line& line : lines) {
        // The outline needs a margin on both sides, but only once around the whole text, not per
        // line.
        bitmap->width = std::max(bitmap->width, line.width + 2 * outline);
        bitmap->height += line.height;
    }
    bitmap->height += 2 * outline;
    // No line has any width, so there is nothing to show.
    if (bitmap->width <= 2 * outline) return nullptr;
    // All zeros is fully transparent, the ground that Composite blends onto.
    bitmap->rgba.assign(static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height) * 4, 0);

    int top = outline;
    for (const Line& line : lines) {
        // The line gets its share of the free width: in a bitmap 206 wide with outline 3, a line
        // of 100 at alignment 0.5 starts at 3 + 50 = 53.
        int left = outline + static_cast<int>(std::lround(static_cast<float>(bitmap->width - 2 * outline - line.width) *
                                                          options.lineAlignment));
        for (const Piece& piece : line.pieces) {
            // Puts all pieces on one baseline: with a line ascent of 30, a piece of ascent 20
            // starts 10 lower.
            const int pieceTop = top + line.ascent - piece.ascent;
            // The outlined surface reaches further out by the outline width, hence the shift. It
            // goes down first so that the piece's glyphs lie on top.
            if (piece.outline.pixels) Composite(*piece.outline.pixels, left - outline, pieceTop - outline, *bitmap);
            Composite(*piece.glyphs.pixels, left, pieceTop, *bitmap);
            left += piece.glyphs.pixels->w;
        }
        top += line.height;
    }
    return bitmap;
}

}  // namespace engine
