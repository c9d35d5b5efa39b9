/*
 * Runs one small scene through RunSim and checks that scripted pointer steps reach a behaviour and
 * that its service reports reach the dump. The test writes a scene and a script to scratch files,
 * and the behaviour keeps what it sees in reflected fields. The script then calls its report
 * method, and the test reads fields, store, analytics and haptics back from the dump file.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/SimCommand.h"
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/sim/StateDump.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;

// Keeps what the input showed it, and reports to the services when told to.
class PointerWatcher : public engine::Behaviour {
public:
    bool held = false;
    glm::vec3 seen{0.0f};
    float axisX = 0.0f;

    // The position and held state are overwritten, so the dump shows the last frame's, while the
    // axis is summed because the drag spreads its movement over two frames.
    void Update() override {
        held = engine::Input::PointerHeld();
        seen = {engine::Input::PointerPosition(), 0.0f};
        axisX += engine::Input::GetAxis("Mouse X");
    }
    void Report() {
        engine::Analytics::Current().Report("ping");
        engine::Analytics::Current().Report("pong", R"({"n": 1})");
        engine::Haptics::Current().Play(engine::HapticType::Light);
    }
    static void Reflect(engine::Type<PointerWatcher>& type) {
        type.Field("held", &PointerWatcher::held).Field("seen", &PointerWatcher::seen).Field("axisX", &PointerWatcher::axisX);
        type.Method("Report", &PointerWatcher::Report);
    }
};

class ScenarioWiringTest : public testing::Test {
protected:
    ScenarioWiringTest() {
        // The scene and the script name the type and its method as strings, so it must be
        // registered before RunSim loads them.
        HORDE_TYPE(PointerWatcher);
    }
    ~ScenarioWiringTest() override {
        for (const char* section : {"store", "analytics", "haptics"}) engine::StateDump::AddSection(section, nullptr);
    }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = probe::Scratch(name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // RunSim reads it.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ScenarioWiringTest, PointerStepsReachTheInputAndTheServicesFillTheirSections) {
    horde::SimOptions options;
    options.assetsDir = HORDE_SOURCE_DIR "/tests/data/assets";
    options.sceneFile = Write("watch_scene.json", R"({"objects": [{"name": "W", "components": [{"type": "PointerWatcher"}]}]})");
    options.script = Write("watch_script.json", R"({"steps": [
        {"frame": 0, "do": "pointer", "held": true, "x": 100, "y": 50},
        {"frame": 1, "do": "drag", "dx": 40, "dy": 0, "frames": 2},
        {"frame": 3, "do": "call", "target": "/W", "component": "PointerWatcher", "method": "Report"}]})");
    options.dump = probe::Scratch("watch_dump.json");
    options.level = 7;
    std::ostringstream errors;
    ASSERT_EQ(horde::RunSim(options, errors), 0) << errors.str();

    std::ifstream in(options.dump);
    const Json end = Json::parse(in)["dumps"][0];
    const Json& fields = end["objects"][0]["components"][0]["fields"];
    EXPECT_EQ(fields["held"], true);
    // The press at x 100 plus the drag of 40 gives 140; the 0 is the z that Update fills in.
    EXPECT_EQ(fields["seen"], Json::array({140, 50, 0}));
    EXPECT_NEAR(fields["axisX"].get<double>(), 8.0, 1e-5);  // 40 pixels of 540×960, 80 reference units, × 0.1
    EXPECT_EQ(end["store"], (Json{{"Level", 7}, {"LevelPassed", 7}}));
    // Params stay the string that was reported, not parsed JSON, and are null when none were
    // given.
    EXPECT_EQ(end["analytics"], Json::parse(R"([{"name": "ping", "params": null}, {"name": "pong", "params": "{\"n\": 1}"}])"));
    ASSERT_EQ(end["haptics"].size(), 1u);
}

}  // namespace
