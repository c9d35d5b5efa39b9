#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/SimCommand.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "tests/engine/assets/Probe.h"
#include "tests/engine/assets/Scratch.h"

namespace {

using engine::Json;
using horde::SimOptions;

const std::string kData = HORDE_SOURCE_DIR "/tests/data/";

// `horde sim` in this process, against the test project, with the probe types registered.
class SimCommandTest : public testing::Test {
protected:
    SimCommandTest() {
        probe::RegisterProbeTypes();
        options.assetsDir = kData + "assets";
        options.sceneFile = kData + "sim_scene.json";
        options.dump = probe::Scratch("sim_dump.json");
        std::filesystem::remove(options.dump);
    }

    int Run() {
        errors.str("");
        return horde::RunSim(options, errors);
    }

    Json Dumps() const {
        std::ifstream in(options.dump);
        return Json::parse(in)["dumps"];
    }

    static const Json& Object(const Json& dump, const std::string& path) {
        for (const Json& object : dump["objects"])
            if (object["path"] == path) return object;
        static const Json none;
        ADD_FAILURE() << "no " << path;
        return none;
    }

    SimOptions options;
    std::ostringstream errors;
};

TEST_F(SimCommandTest, AScriptSetsCallsSpawnsAndDumps) {
    options.script = kData + "sim_script.json";
    ASSERT_EQ(Run(), 0) << errors.str();
    const Json dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["name"], "spawned");
    EXPECT_EQ(dumps[0]["frame"], 6);
    EXPECT_EQ(dumps[0]["scene"], (Json{{"index", -1}, {"name", "sim_scene"}}));
    EXPECT_EQ(Object(dumps[0], "/Crowd/Walker 1")["position"], Json::array({0, 0, 9}));
    EXPECT_EQ(Object(dumps[0], "/Crowd/Walker 1/Head")["localPosition"], Json::array({0, 2, 0}));

    const Json& end = dumps[1];
    EXPECT_EQ(end["name"], "end");
    EXPECT_EQ(end["frame"], 31);  // the last step is due before frame 30, and one frame follows
    EXPECT_EQ(end["timeScale"], 0.5);
    EXPECT_EQ(end["statics"]["Probe.total"], 9);
    const Json& truck = Object(end, "/Truck")["components"][0]["fields"];
    EXPECT_EQ(truck["mode"], "Flee");
    EXPECT_EQ(truck["offset"], Json::array({1, 2, 3}));
    EXPECT_EQ(truck["target"], "/Truck/Gun");
    EXPECT_EQ(truck["count"], 11);
    EXPECT_EQ(Object(end, "/Crowd/Walker 0")["components"][0]["fields"]["count"], 13);
}

TEST_F(SimCommandTest, SelectorsLimitTheDumpAndSecondsTheRun) {
    options.select = {"/Truck", "name:Head"};
    options.seconds = 1.0;
    ASSERT_EQ(Run(), 0) << errors.str();
    const Json end = Dumps()[0];
    EXPECT_EQ(end["frame"], 60);
    std::vector<std::string> paths;
    for (const Json& object : end["objects"]) paths.push_back(object["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Truck", "/Crowd/Walker 0/Head"}));
}

TEST_F(SimCommandTest, LevelGoesToTheStoreBeforeTheSceneStarts) {
    options.level = 4;
    ASSERT_EQ(Run(), 0) << errors.str();
    EXPECT_EQ(Dumps()[0]["store"], (Json{{"Level", 4}, {"LevelPassed", 4}}));
}

struct BadRun {
    std::string what;
    std::function<void(SimOptions&)> change;
    std::string error;
};

void PrintTo(const BadRun& c, std::ostream* os) { *os << c.what; }

class BadRunTest : public SimCommandTest, public testing::WithParamInterface<BadRun> {};

TEST_P(BadRunTest, ExitsTwoWithOneLine) {
    GetParam().change(options);
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(errors.str(), "horde sim: " + GetParam().error + "\n");
    EXPECT_FALSE(std::filesystem::exists(options.dump));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFault, BadRunTest,
    testing::Values(
        BadRun{"broken scene", [](SimOptions& o) { o.sceneFile = kData + "broken_scene.json"; },
               kData + "broken_scene.json: /objects/0/children/0/layer: unknown layer 'Nowhere'"},
        BadRun{"no scene", [](SimOptions& o) { o.sceneFile.clear(); }, "give one of --scene INDEX or --scene-file PATH"},
        BadRun{"two scenes", [](SimOptions& o) { o.scene = 0; }, "give one of --scene INDEX or --scene-file PATH"},
        BadRun{"missing scene file", [](SimOptions& o) { o.sceneFile = kData + "nothing.json"; },
               kData + "nothing.json: no such scene file"},
        BadRun{"unknown index", [](SimOptions& o) { o.sceneFile.clear(); o.scene = 9; }, "--scene: 9 is not in the build list"},
        BadRun{"no frames", [](SimOptions& o) { o.fps = 0; }, "--fps: expected frames per second above 0"},
        BadRun{"bad selector", [](SimOptions& o) { o.select = {"Truck"}; },
               "--select: selector 'Truck': expected /A/B, name:X or type:T, optionally followed by #k"},
        BadRun{"missing script", [](SimOptions& o) { o.script = kData + "nothing.json"; }, kData + "nothing.json: cannot be read"},
        BadRun{"script of the wrong shape", [](SimOptions& o) { o.script = kData + "assets/layers.json"; },
               kData + "assets/layers.json: /: expected a script: {\"steps\": [...]}"},
        BadRun{"wrong assets root", [](SimOptions& o) { o.assetsDir = kData; }, "no such asset file: " + kData + "layers.json"}),
    [](const testing::TestParamInfo<BadRun>& param) {
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
