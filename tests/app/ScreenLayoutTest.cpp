#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/ReferenceCanvas.h"
#include "tests/app/SimDumps.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;

// Every screen of the game at four sizes (the phone at half and at full size, a small old phone,
// a landscape window): no text or control may cover another, no image cut across one, nothing but
// a plain fill leave the screen. The elements are what the "ui" section of a dump lists (every
// text, image and control shown), so whatever the screens gain is checked too.
struct WindowSize {
    int width, height;
};
constexpr WindowSize kSizes[] = {{540, 960}, {1080, 1920}, {1280, 720}, {320, 480}};

// One `horde sim` run and the screens it dumps. The steps are those of a script, or a result
// panel's opening; each screen is a dump named after it, taken once its panels have settled.
struct LayoutRun {
    const char* name;
    int scene;
    const char* steps;  // a JSON array, or one step opening a result panel; none for the bullet camera
};

constexpr const char* kWin = R"({"at": 1.0, "do": "call", "target": "type:UIInstance", "component": "UIInstance", "method": "Win", "args": []})";
constexpr const char* kLose = R"({"at": 1.0, "do": "call", "target": "type:UIInstance", "component": "UIInstance", "method": "Lose", "args": []})";

const LayoutRun kRuns[] = {
    {"start", 0, R"([
        {"frame": 0, "do": "setStatic", "name": "StartScreen.awaitingStart", "value": true},
        {"frame": 0, "do": "load", "scene": 0},
        {"at": 3.0, "do": "dump", "name": "start screen"}])"},
    {"street", 1, R"([
        {"at": 0.1, "do": "dump", "name": "street HUD as it starts"},
        {"at": 2.5, "do": "dump", "name": "street HUD"},
        {"at": 2.6, "do": "key", "name": "Escape"},
        {"at": 3.2, "do": "dump", "name": "pause menu"},
        {"at": 3.3, "do": "call", "target": "type:PauseMenu", "component": "PauseMenu", "method": "OpenSettings", "args": []},
        {"at": 3.9, "do": "dump", "name": "settings"}])"},
    {"street won", 1, kWin},
    {"street lost", 1, kLose},
    {"sniper", 2, R"([{"at": 2.5, "do": "dump", "name": "sniper HUD"}])"},
    {"sniper won", 2, kWin},
    {"sniper lost", 2, kLose},
    {"boss", 3, R"([{"at": 2.5, "do": "dump", "name": "boss HUD"}])"},
    {"boss won", 3, kWin},
    {"boss lost", 3, kLose},
    {"bullet camera", 1, nullptr},
};

// The far head shot of tests/data/scripts/head_shot.json up to its slow motion, its pointer moved
// as far in reference units as on the 540x960 screen it was written for: the crosshair then aims
// the same way on every screen.
Json BulletCameraSteps(WindowSize size) {
    std::ifstream in(HORDE_SOURCE_DIR "/tests/data/scripts/head_shot.json");
    const float scale = engine::ReferenceCanvas::FitScaleFactor(glm::vec2(size.width, size.height)) /
                        engine::ReferenceCanvas::FitScaleFactor({540, 960});
    const Json script = Json::parse(in);
    Json steps = Json::array();
    for (Json step : script["steps"]) {
        for (const char* pixels : {"x", "y", "dx", "dy"})
            if (step.contains(pixels)) step[pixels] = step[pixels].get<float>() * scale;
        if (step["do"] == "dump") {
            steps.push_back({{"at", step["at"]}, {"do", "dump"}, {"name", "bullet camera"}});
            break;
        }
        steps.push_back(step);
    }
    return steps;
}

// The result panels are dumped once their tally has counted and their texts have typed.
Json Steps(const LayoutRun& run, WindowSize size) {
    if (!run.steps) return BulletCameraSteps(size);
    const std::string steps = run.steps;
    if (steps.front() == '[') return Json::parse(steps);
    return Json::parse(fmt::format(R"([{}, {{"at": 12.0, "do": "dump", "name": "{} panel"}}])", steps, run.name));
}

struct LaidOutElement {
    std::string path, kind;
    float x0, y0, x1, y1;
    bool plain;   // an image without a sprite: a plain fill
    bool opaque;  // a plain fill at full strength, which hides whatever lies behind it
};

// A text inside a button is the button's own caption, and a control's parts lie within it.
bool Within(const LaidOutElement& inner, const LaidOutElement& outer) { return inner.path.starts_with(outer.path + "/"); }

bool Contains(const LaidOutElement& outer, const LaidOutElement& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

// What a player sees, back to front: an element wholly behind a backdrop drawn later (an opaque
// plain fill that is no button) is hidden by it, as the loading screen is by the start screen.
std::vector<LaidOutElement> VisibleElements(const Json& dump) {
    std::vector<LaidOutElement> elements;
    for (const Json& e : dump["ui"]["elements"])
        elements.push_back({e["path"], e["kind"], e["rect"][0], e["rect"][1], e["rect"][2], e["rect"][3], e.value("plain", false),
                            e.value("plain", false) && e.value("alpha", 0.0f) >= 1.0f});
    std::vector<LaidOutElement> visible;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto later = elements.begin() + static_cast<std::ptrdiff_t>(i) + 1;
        const bool hidden = std::any_of(later, elements.end(), [&](const LaidOutElement& front) {
            const bool backdrop = front.opaque && std::none_of(elements.begin(), elements.end(), [&](const LaidOutElement& e) {
                return e.kind == "control" && e.path == front.path;
            });
            return backdrop && Contains(front, elements[i]);
        });
        if (!hidden) visible.push_back(elements[i]);
    }
    return visible;
}

// Rectangles that only touch, or overlap by less than a pixel, do not collide.
constexpr float kSlack = 1.0f;

bool Overlap(const LaidOutElement& a, const LaidOutElement& b) {
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kSlack && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kSlack;
}

bool ReadOrTouched(const LaidOutElement& e) { return e.kind == "text" || e.kind == "control"; }

// Elements of one control (a button's plate, shade and caption) belong together, as do an element
// and what lies within it.
bool Related(const LaidOutElement& a, const LaidOutElement& b, const std::vector<LaidOutElement>& all) {
    if (a.path == b.path || Within(a, b) || Within(b, a)) return true;
    return std::any_of(all.begin(), all.end(), [&](const LaidOutElement& e) {
        return e.kind == "control" && (a.path == e.path || Within(a, e)) && (b.path == e.path || Within(b, e));
    });
}

// Texts and controls must not overlap one another; an image in front of one may lie over the whole
// of it but not cut across it, as an icon over a title would. Images behind are backgrounds.
bool Collide(const LaidOutElement& back, const LaidOutElement& front, const std::vector<LaidOutElement>& all) {
    if (!Overlap(back, front) || Related(back, front, all)) return false;
    if (ReadOrTouched(back) && ReadOrTouched(front)) return true;
    return ReadOrTouched(back) && !Contains(front, back);
}

// A plain fill may run past the edges (a mask, a dimmer); nothing else may.
bool OffTheScreen(const LaidOutElement& e, float width, float height) {
    return !e.plain && (e.x0 < -kSlack || e.y0 < -kSlack || e.x1 > width + kSlack || e.y1 > height + kSlack);
}

std::string Describe(const LaidOutElement& e) {
    return fmt::format("{} {} [{:.0f}, {:.0f} – {:.0f}, {:.0f}]", e.kind, e.path, e.x0, e.y0, e.x1, e.y1);
}

// The faults of one screen, a line each.
std::vector<std::string> Faults(const Json& dump) {
    const float width = dump["ui"]["screen"][0], height = dump["ui"]["screen"][1];
    const std::vector<LaidOutElement> elements = VisibleElements(dump);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (OffTheScreen(elements[i], width, height)) faults.push_back("off the screen: " + Describe(elements[i]));
        for (std::size_t j = i + 1; j < elements.size(); ++j)
            if (Collide(elements[i], elements[j], elements))
                faults.push_back("overlap: " + Describe(elements[i]) + " and " + Describe(elements[j]));
    }
    return faults;
}

class ScreenLayoutTest : public sim_dumps::SimTest, public testing::WithParamInterface<LayoutRun> {};

TEST_P(ScreenLayoutTest, NoTextOrControlOverlapsAnotherOrLeavesTheScreen) {
    const LayoutRun& run = GetParam();
    for (const WindowSize size : kSizes) {
        const std::string script = probe::Scratch("layout_script.json");
        std::ofstream(script) << Json{{"steps", Steps(run, size)}};
        horde::SimOptions options;
        options.scene = run.scene;
        options.size = fmt::format("{}x{}", size.width, size.height);
        options.script = script;
        options.select = {"/None"};
        options.dump = probe::Scratch("layout_dump.json");
        for (const auto& [name, dump] : sim_dumps::Run(options)) {
            if (name == "end") continue;  // the run's closing dump, a frame after its last screen
            EXPECT_FALSE(dump["ui"]["elements"].empty()) << name << " shows nothing at " << options.size;
            if (!run.steps) {
                EXPECT_LT(dump["timeScale"].get<double>(), 1.0) << "the head shot missed at " << options.size;
            }
            for (const std::string& fault : Faults(dump)) ADD_FAILURE() << name << " at " << options.size << ": " << fault;
        }
    }
}

std::string RunName(const testing::TestParamInfo<LayoutRun>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayoutTest, testing::ValuesIn(kRuns), RunName);

}  // namespace
