#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/app/SimDumps.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;

// One drag made the same way on every screen and at every frame rate, as `horde sim` plays it:
// the aim must move by the same share of the screen (the street's crosshair by about as many
// pixels as the finger), whether the frames are short or long.
class DragOnEveryScreenTest : public sim_dumps::SimTest {
protected:
    struct Screen {
        int width, height;
    };
    static constexpr Screen kScreens[] = {{540, 960}, {1080, 1920}};
    static constexpr int kFrameRates[] = {7, 20, 30, 60, 144};

    // The pointer held at (x, y) (shares of the screen) at `pressAt`, dragged right by the same share
    // of the screen as `pixelsPer540` of a 540-wide one over a quarter of a second, and `measure` of
    // the dumps before and after: for every screen and rate.
    std::vector<float> Moves(const std::vector<std::string>& sceneArgs, double pressAt, glm::vec2 at, float pixelsPer540,
                             const std::vector<std::string>& select, const std::function<float(const Json&, const Json&)>& measure) {
        std::vector<float> moves;
        for (const Screen screen : kScreens)
            for (const int fps : kFrameRates) {
                const float scale = static_cast<float>(screen.width) / 540.0f;
                const std::string script = probe::Scratch("drag_script.json");
                std::ofstream(script) << Json{{"steps", Json::array({
                    {{"at", pressAt}, {"do", "pointer"}, {"held", true}, {"x", at.x * screen.width}, {"y", at.y * screen.height}},
                    {{"at", pressAt + 0.05}, {"do", "dump"}, {"name", "before"}},
                    {{"at", pressAt + 0.1}, {"do", "drag"}, {"dx", pixelsPer540 * scale}, {"dy", 0}, {"frames", std::max(fps / 4, 1)}},
                    {{"at", pressAt + 0.35}, {"do", "pointer"}, {"held", false}, {"x", at.x * screen.width + pixelsPer540 * scale}, {"y", at.y * screen.height}},
                    {{"at", pressAt + 0.7}, {"do", "dump"}, {"name", "after"}}})}};
                horde::SimOptions options;
                if (sceneArgs[0] == "scene") options.scene = std::stoi(sceneArgs[1]);
                else options.sceneFile = sceneArgs[1];
                options.size = fmt::format("{}x{}", screen.width, screen.height);
                options.fps = fps;
                options.script = script;
                options.select = select;
                options.dump = probe::Scratch("drag_dump.json");
                auto dumps = sim_dumps::Run(options);
                moves.push_back(measure(dumps["before"], dumps["after"]));
            }
        return moves;
    }

    static const Json& Object(const Json& dump, const std::string& path) {
        for (const Json& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no " << path;
        static const Json none = Json::object();
        return none;
    }

    static void ExpectAlike(const std::vector<float>& moves, const char* what) {
        const auto [least, most] = std::minmax_element(moves.begin(), moves.end());
        EXPECT_GT(*least, 0.0f) << what;
        EXPECT_LE(*most, *least * 1.05f) << what << ": from " << *least << " to " << *most;
    }
};

// The street's crosshair follows the finger about one to one, on a small and a full-size phone:
// screen pixels per 100 pixels of drag.
TEST_F(DragOnEveryScreenTest, TheStreetsCrosshairMovesAboutAsFarAsTheFinger) {
    const std::vector<float> pixels = Moves(
        {"scene", "1"}, 0.5, {0.5f, 0.2f}, 100.0f, {"/HUD/Crosshair"}, [](const Json& before, const Json& after) {
            const float canvas = Object(after, "/HUD/Crosshair")["localPosition"][0].get<float>() -
                                 Object(before, "/HUD/Crosshair")["localPosition"][0].get<float>();
            return canvas / 1080.0f * 540.0f;  // canvas units to pixels, per 100 pixels of drag
        });
    ExpectAlike(pixels, "street");
    for (const float moved : pixels) {
        EXPECT_GE(moved, 80.0f);
        EXPECT_LE(moved, 125.0f);
    }
}

TEST_F(DragOnEveryScreenTest, TheScopeTurnsAlike) {
    ExpectAlike(Moves({"scene", "2"}, 1.5, {0.5f, 0.5f}, 20.0f, {"type:SniperCameraMove"},
                      [](const Json& before, const Json& after) {
                          return after["objects"][0]["euler"][1].get<float>() - before["objects"][0]["euler"][1].get<float>();
                      }),
                "scope");
}

// The world crosshair of tests/data/crosshair_scene.json: dragging right moves it towards -x.
TEST_F(DragOnEveryScreenTest, TheWorldCrosshairMovesAlike) {
    ExpectAlike(Moves({"file", HORDE_SOURCE_DIR "/tests/data/crosshair_scene.json"}, 0.5, {0.5f, 0.2f}, 10.0f, {"/Target"},
                      [](const Json& before, const Json& after) {
                          return Object(before, "/Target")["position"][0].get<float>() - Object(after, "/Target")["position"][0].get<float>();
                      }),
                "world crosshair");
}

}  // namespace
