/*
 * Rasterises UI draw lists on the CPU so that tests can read back single pixels. Painting walks
 * the triangles in list order, finds the covered pixels, samples the texture if there is one and
 * blends the result over what is already there. Coordinates have their origin at the bottom-left,
 * while bitmaps store the top row first, so every access to the target or a texture flips the
 * vertical.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/DrawList.h"

// Paints a draw list into a bitmap the way the renderer is to: triangles in screen pixels from
// the bottom-left, textures sampled with (0, 0) at their bottom-left, straight-alpha blending.
// Slow and simple, for checking what the UI asks for.
class SoftwareCanvas {
public:
    // Starts fully transparent, so unpainted pixels read as (0, 0, 0, 0).
    SoftwareCanvas(int width, int height) { target = {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4, 0)}; }

    void Paint(const engine::DrawList& list) {
        // Later items cover earlier ones, so the order of the list is the depth order.
        for (const auto& item : list)
            for (std::size_t i = 0; i + 2 < item.triangles.size(); i += 3)
                Triangle(item, item.triangles[i], item.triangles[i + 1], item.triangles[i + 2]);
    }

    // The colour at a pixel counted from the bottom-left, 0–255 a channel.
    glm::vec4 At(int x, int y) const {
        // There is no bounds check: x and y must lie inside the canvas.
        const std::uint8_t* p = &target.rgba[Index(x, target.height - 1 - y)];
        return {p[0], p[1], p[2], p[3]};
    }

    const engine::Bitmap& Pixels() const { return target; }

private:
    // Byte offset of a pixel, four bytes each, with the row counted from the top.
    std::size_t Index(int x, int row) const { return (static_cast<std::size_t>(row) * static_cast<std::size_t>(target.width) + static_cast<std::size_t>(x)) * 4; }

    static glm::vec4 Sample(const engine::Bitmap& texture, glm::vec2 uv) {
        // Takes the nearest texel without filtering. The clamp is needed at the edges: u = 1 would
        // give column width, and v = 0 would give row height, each one past the end.
        const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(texture.width)), 0, texture.width - 1);
        const int row = std::clamp(static_cast<int>((1.0f - uv.y) * static_cast<float>(texture.height)), 0, texture.height - 1);
        const std::uint8_t* p = &texture.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(texture.width) + static_cast<std::size_t>(x)) * 4];
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }

    void Triangle(const engine::DrawItem& item, const engine::UiVertex& a, const engine::UiVertex& b, const engine::UiVertex& c) {
        // Twice the signed area of the triangle p, q, r; the sign tells on which side of the line
        // p–q the point r lies.
        const auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
        const float area = edge(a.position, b.position, c.position);
        // A triangle without area covers nothing and would divide by zero below.
        if (std::abs(area) < 1e-6f) return;
        // Limits the loops to the part of the bounding box on the canvas, which also keeps Blend's
        // indices in range.
        const glm::vec2 low = glm::max(glm::min(glm::min(a.position, b.position), c.position), glm::vec2(0));
        const glm::vec2 high = glm::min(glm::max(glm::max(a.position, b.position), c.position),
                                        glm::vec2(target.width - 1, target.height - 1));
        for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y)
            for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Weights of the corners at the pixel's centre. Dividing by the signed area
                // cancels the winding, so both directions paint. For (0, 0), (10, 0), (0, 10),
                // pixel (2, 3) has its centre at (2.5, 3.5) and weights 0.4, 0.25 and 0.35.
                const float wa = edge(b.position, c.position, p) / area, wb = edge(c.position, a.position, p) / area;
                const float wc = 1.0f - wa - wb;
                // A negative weight means the centre lies outside the opposite edge.
                if (wa < 0 || wb < 0 || wc < 0) continue;
                glm::vec4 color(item.color.r, item.color.g, item.color.b, item.color.a);
                if (item.texture) color *= Sample(*item.texture, a.uv * wa + b.uv * wb + c.uv * wc);
                Blend(x, y, color);
            }
    }

    void Blend(int x, int y, glm::vec4 color) {
        std::uint8_t* p = &target.rgba[Index(x, target.height - 1 - y)];
        // Coverage of the two layers together; the colours below are divided by it because they
        // are stored unmultiplied. Half-transparent white over opaque black gives coverage 1 and
        // 127.5, rounded to 128.
        const float below = p[3] / 255.0f, out = color.a + below * (1 - color.a);
        // Both layers are fully transparent, and there would be nothing to divide by.
        if (out <= 0) return;
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<std::uint8_t>(std::lround((color[i] * 255 * color.a + p[i] * below * (1 - color.a)) / out));
        p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
    }

    engine::Bitmap target;
};
