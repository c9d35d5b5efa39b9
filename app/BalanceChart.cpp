/*
 * Draws a BalanceTally as an SVG of two stacked panels that share one horizontal axis of levels.
 * WriteBalanceChart picks the scales, has DrawPanel draw each panel's grid and lines, then adds
 * the level labels and the legend. X and Y turn a level's index and a value into drawing
 * coordinates, so lines, dots and labels stay aligned. A series takes its colour from its index in
 * Skills(), both in the panels and in the legend, which is what ties the two together.
 */
#include "app/BalanceChart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include <fmt/format.h>

namespace horde {
namespace {

constexpr double kWidth = 960.0;
constexpr double kLeft = 70.0, kRight = 150.0;  // room for the axis and for the legend
constexpr double kPanelHeight = 230.0;
constexpr double kTop = 40.0, kGap = 70.0;
// Used in turn by series index: a sixth series gets the first colour again.
constexpr std::array kColours{"#d62728", "#ff7f0e", "#1f77b4", "#2ca02c", "#9467bd"};
constexpr std::array kSceneLetters{"?", "S", "N", "B"};  // street, sniper, boss, by build index

// One chart of the stack. The value function picks the number to draw from a cell, so DrawPanel
// serves both win rates and times. The most field divides in Y and must be above zero.
struct Panel {
    double top;
    double most;  // the value at the panel's top
    std::string title;
    std::string unit;
    std::function<double(const BalanceTally::Cell&)> value;
};

// Spreads the levels evenly over the 740 units between the margins: three levels land at 70, 440
// and 810. Spacing goes by index and not by level number. A single level sits in the middle, at
// 440, which also avoids dividing by zero.
double X(const BalanceTally& tally, std::size_t index) {
    const std::size_t count = tally.Levels().size();
    const double span = kWidth - kLeft - kRight;
    return kLeft + (count > 1 ? span * static_cast<double>(index) / static_cast<double>(count - 1) : span / 2.0);
}

// SVG's y grows downwards, so the share is taken from 1: in a panel with its top at 40, 50 of 100
// gives 40 + 230 × 0.5 = 155. Values outside the scale are held at the panel's edge.
double Y(const Panel& panel, double value) { return panel.top + kPanelHeight * (1.0 - std::clamp(value / panel.most, 0.0, 1.0)); }

void DrawPanel(const BalanceTally& tally, const Panel& panel, std::ostream& out) {
    out << fmt::format(R"(<text x="{}" y="{}" font-size="15" font-weight="bold">{}</text>)", kLeft, panel.top - 12, panel.title)
        << "\n";
    // Five grid lines, at each quarter of the scale. The labels have no decimals, so a quarter
    // such as 7.5 is shown rounded.
    for (int tick = 0; tick <= 4; ++tick) {
        const double value = panel.most * tick / 4.0;
        const double y = Y(panel, value);
        out << fmt::format(R"(<line x1="{}" y1="{:.1f}" x2="{}" y2="{:.1f}" stroke="#ddd"/>)", kLeft, y, kWidth - kRight, y)
            << fmt::format(R"(<text x="{}" y="{:.1f}" font-size="11" text-anchor="end">{:.0f}{}</text>)", kLeft - 6, y + 4, value,
                           panel.unit)
            << "\n";
    }
    for (std::size_t s = 0; s < tally.Skills().size(); ++s) {
        std::string points;
        for (std::size_t i = 0; i < tally.Levels().size(); ++i)
            points += fmt::format("{:.1f},{:.1f} ", X(tally, i), Y(panel, panel.value(tally.At(tally.Levels()[i], tally.Skills()[s]))));
        const char* colour = kColours[s % kColours.size()];
        out << fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2"/>)", points, colour) << "\n";
        // A dot on each level, so that a tally of a single level, whose polyline has no length,
        // still shows something.
        for (std::size_t i = 0; i < tally.Levels().size(); ++i)
            out << fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="3" fill="{}"/>)", X(tally, i),
                               Y(panel, panel.value(tally.At(tally.Levels()[i], tally.Skills()[s]))), colour);
        out << "\n";
    }
}

}  // namespace

void WriteBalanceChart(const BalanceTally& tally, std::ostream& out) {
    // Starting at 10 keeps the time scale above zero even when every median is 0.
    double longest = 10.0;
    for (const int level : tally.Levels())
        for (const std::string& skill : tally.Skills()) longest = std::max(longest, tally.At(level, skill).medianSeconds);
    // The time scale is rounded up to whole tens: a longest median of 47.3 gives 50, and its
    // quarters become the grid. The lower panel's top is 40 + 230 + 70 = 340.
    const std::array panels{
        Panel{kTop, 100.0, "Levels won, by skill", "%", [](const BalanceTally::Cell& cell) { return cell.WinRate(); }},
        Panel{kTop + kPanelHeight + kGap, std::ceil(longest / 10.0) * 10.0, "Median level time (game seconds), by skill", " s",
              [](const BalanceTally::Cell& cell) { return cell.medianSeconds; }},
    };
    // 40 + 460 + 70 + 60 = 630; the last 60 hold the level numbers, the scene letters and the
    // caption.
    const double height = kTop + 2 * kPanelHeight + kGap + 60.0;
    out << fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" font-family="sans-serif">)", kWidth, height)
        << "\n"
        << fmt::format(R"(<rect width="{}" height="{}" fill="white"/>)", kWidth, height) << "\n";
    for (const Panel& panel : panels) DrawPanel(tally, panel, out);
    // Each level's number and scene (S street, N sniper, B boss) under the lower panel.
    const double base = kTop + 2 * kPanelHeight + kGap;
    for (std::size_t i = 0; i < tally.Levels().size(); ++i) {
        const int level = tally.Levels()[i];
        // A scene outside 1 to 3 takes entry 0, the question mark, instead of reading past the
        // array.
        const int scene = tally.SceneOf(level);
        out << fmt::format(R"(<text x="{:.1f}" y="{}" font-size="10" text-anchor="middle">{}</text>)", X(tally, i), base + 16, level)
            << fmt::format(R"(<text x="{:.1f}" y="{}" font-size="10" text-anchor="middle" fill="#666">{}</text>)", X(tally, i),
                           base + 30, kSceneLetters[scene >= 1 && scene <= 3 ? scene : 0])
            << "\n";
    }
    out << fmt::format(R"(<text x="{}" y="{}" font-size="12">level (S street, N sniper, B boss)</text>)", kLeft, base + 50) << "\n";
    // The legend stands in the right margin from x = 830, one row every 24 units.
    for (std::size_t s = 0; s < tally.Skills().size(); ++s)
        out << fmt::format(R"(<rect x="{}" y="{}" width="14" height="14" fill="{}"/><text x="{}" y="{}" font-size="13">{}</text>)",
                           kWidth - kRight + 20, kTop + 24.0 * s, kColours[s % kColours.size()], kWidth - kRight + 40,
                           kTop + 24.0 * s + 12, tally.Skills()[s])
            << "\n";
    out << "</svg>\n";
}

}  // namespace horde
