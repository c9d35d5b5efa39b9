/*
 * Runs horde::RunSim inside the test process and checks its exit code, the text it sends to the
 * error stream and the JSON dump file it writes. The fixture starts each test from the same
 * working options; a test changes some of them, calls Run, then reads errors or parses the dump
 * with Dumps, which needs a run that has already written its file. Small builders write the scene
 * and script files that the harder cases need. BadRunTest drives a table of changes, each of which
 * must turn the working options into a run that returns 2 and prints one known line.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/SimCommand.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/core/Screen.h"
#include "tests/engine/assets/Probe.h"
#include "tests/engine/assets/Scratch.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Json;
using horde::SimOptions;

// HORDE_SOURCE_DIR is a string literal joined to the path at compile time. The closing slash lets
// file names be appended directly.
const std::string kData = HORDE_SOURCE_DIR "/tests/data/";

// `horde sim` in this process, against the test project, with the probe types registered.
class SimCommandTest : public testing::Test {
protected:
    // Leaves options in a state that runs as it stands, so a test states only what it changes.
    // gtest builds a new fixture for each test, so changes to options do not carry over. The type
    // registration is repeated with each fixture and has to bear that.
    SimCommandTest() {
        probe::RegisterProbeTypes();
        options.assetsDir = kData + "assets";
        options.sceneFile = kData + "sim_scene.json";
        options.dump = probe::Scratch("sim_dump.json");
        // The dump path is the same for each test here. Without this removal, a file from an
        // earlier test could be read as the result of this one, or make a failing run look as if
        // it had left a dump.
        std::filesystem::remove(options.dump);
    }

    int Run() {
        // Drops the text of the previous run, since some tests run more than once and compare or
        // count what a single run printed.
        errors.str("");
        return horde::RunSim(options, errors);
    }

    // Parses the file anew on each call and returns a copy of its "dumps" array, in file order. A
    // reference to one element must therefore come from a named copy, not from the temporary this
    // returns.
    Json Dumps() const {
        std::ifstream in(options.dump);
        return Json::parse(in)["dumps"];
    }

    // Finds an object by its exact path and returns a reference into `dump`, so the dump has to
    // outlive the result. A miss is recorded as a failure but does not stop the test.
    static const Json& Object(const Json& dump, const std::string& path) {
        for (const Json& object : dump["objects"])
            if (object["path"] == path) return object;
        // Static, so that the reference returned after a miss still refers to a living value.
        static const Json none;
        ADD_FAILURE() << "no " << path;
        return none;
    }

    SimOptions options;
    std::ostringstream errors;
};

// The script asks for one dump by name, "spawned", and the run adds "end" after the last frame,
// which makes two. The first shows the objects just made, the second what the calls and settings
// have led to.
TEST_F(SimCommandTest, AScriptSetsCallsSpawnsAndDumps) {
    options.script = kData + "sim_script.json";
    ASSERT_EQ(Run(), 0) << errors.str();
    const Json dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["name"], "spawned");
    EXPECT_EQ(dumps[0]["frame"], 6);
    // The scene was given as a file and not by its place in the build list, hence the index of -1.
    EXPECT_EQ(dumps[0]["scene"], (Json{{"index", -1}, {"name", "sim_scene"}}));
    EXPECT_EQ(Object(dumps[0], "/Crowd/Walker 1")["position"], Json::array({0, 0, 9}));
    EXPECT_EQ(Object(dumps[0], "/Crowd/Walker 1/Head")["localPosition"], Json::array({0, 2, 0}));

    // A reference into `dumps`, as is `truck` below; both stay valid because `dumps` is a named
    // local that lasts to the end of the test.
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

// With no script the run's length comes from seconds alone: 1.0 s at the default 60 frames per
// second ends at frame 60. The single dump is "end", and it holds just the objects that the two
// selectors match.
TEST_F(SimCommandTest, SelectorsLimitTheDumpAndSecondsTheRun) {
    options.select = {"/Truck", "name:Head"};
    options.seconds = 1.0;
    ASSERT_EQ(Run(), 0) << errors.str();
    // Copies the element out, because the array returned by Dumps is gone at the end of this
    // statement.
    const Json end = Dumps()[0];
    EXPECT_EQ(end["frame"], 60);
    std::vector<std::string> paths;
    for (const Json& object : end["objects"]) paths.push_back(object["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Truck", "/Crowd/Walker 0/Head"}));
}

TEST_F(SimCommandTest, LevelGoesToTheStoreBeforeTheSceneStarts) {
    options.level = 4;
    ASSERT_EQ(Run(), 0) << errors.str();
    // Compares the whole store, so a missing entry and an unexpected extra one both fail. Setting
    // level to 4 fills both Level and LevelPassed.
    EXPECT_EQ(Dumps()[0]["store"], (Json{{"Level", 4}, {"LevelPassed", 4}}));
}

// Each dump says the screen it was taken on; --size sets it for the run alone.
TEST_F(SimCommandTest, SizeSetsTheHeadlessScreenAndEveryDumpSaysIt) {
    options.script = kData + "sim_script.json";
    options.size = "1080x1920";
    ASSERT_EQ(Run(), 0) << errors.str();
    for (const Json& dump : Dumps()) EXPECT_EQ(dump["screen"], (Json{{"width", 1080}, {"height", 1920}})) << dump["name"];
    // Screen::width is shared by the whole process, so a size that stayed behind after the run
    // would reach later tests.
    EXPECT_EQ(engine::Screen::width, 540) << "the process's screen is left as it was";

    // A second run with no size must be back at 540x960, which shows that the first run's
    // 1080x1920 did not leak into it.
    options.size.clear();
    ASSERT_EQ(Run(), 0) << errors.str();
    EXPECT_EQ(Dumps()[0]["screen"], (Json{{"width", 540}, {"height", 960}}));
}

// A file of this test process's own holding `text`, for inputs too hostile to commit as data.
std::string Written(const std::string& name, const std::string& text) {
    // The unnamed stream is closed at the end of its statement, so the file is complete by the
    // time the caller gets the path. A file already there is overwritten.
    const std::string path = probe::Scratch(name);
    std::ofstream(path) << text;
    return path;
}

// Builds `depth` objects, each the only child of the one before, with "Deepest" innermost.
// Nested(1) gives {"objects": [{"name": "Level", "children": [{"name": "Deepest"}]}]}. Each level
// opens two brackets, an object and an array, on top of the two that open the file. The deep
// nesting case computes its column from these exact strings, so a changed space here changes the
// expected message.
std::string Nested(int depth) {
    std::string scene = R"({"objects": [)";
    for (int level = 0; level < depth; ++level) scene += R"({"name": "Level", "children": [)";
    scene += R"({"name": "Deepest"})";
    for (int level = 0; level < depth; ++level) scene += "]}";
    return scene + "]}";
}

// `count` is text, pasted in unquoted, so that spellings such as 1e999 or 1e12 reach the parser
// exactly as written instead of being formatted from a C++ number.
std::string ProbeScene(const std::string& count) {
    return R"({"objects": [{"name": "Truck", "components": [{"type": "Probe", "fields": {"count": )" + count + "}}]}]}";
}

// `step` is pasted between the array's brackets, so it may also hold several steps separated by
// commas.
std::string Script(const std::string& step) { return R"({"steps": [)" + step + "]}"; }

// A pipe nobody writes to: reading it would wait for ever.
std::string Pipe(const std::string& name) {
    const std::string path = probe::Scratch(name);
    ::mkfifo(path.c_str(), 0600);
    return path;
}

// A file that claims more bytes than any scene or script is read for, without taking the disk.
std::string Sparse(const std::string& name, std::uintmax_t bytes) {
    // The empty file has to exist first, as resize_file changes the length of a file but does not
    // create one.
    const std::string path = Written(name, "");
    std::filesystem::resize_file(path, bytes);
    return path;
}

// The run's length must be counted in unscaled frames. At a scale of 1e6 one frame of 1/60 s would
// stand for about 16,667 s of game time, yet a run of one second still has to end at frame 60.
TEST_F(SimCommandTest, AHugeTimeScaleStillEndsItsFrames) {
    options.script = Written("fast_script.json", Script(R"({"at": 0, "do": "timeScale", "value": 1e6})"));
    options.seconds = 1.0;
    ASSERT_EQ(Run(), 0) << errors.str();
    EXPECT_EQ(Dumps()[0]["frame"], 60);
}

TEST_F(SimCommandTest, AGivenDataDirectoryMeansNoTemporaryOne) {
    // An empty directory of the test's own stands in for TMPDIR, so anything the run leaves there
    // is seen by the check below.
    const std::filesystem::path temporaries = probe::Scratch("tmp");
    std::filesystem::create_directories(temporaries);
    ::setenv("TMPDIR", temporaries.c_str(), 1);
    options.dataDir = probe::Scratch("data");
    options.level = 2;
    // The code is kept and TMPDIR is unset before the assertion, because ASSERT_EQ leaves the test
    // at once and would otherwise leave the variable set for the tests that follow.
    const int code = Run();
    ::unsetenv("TMPDIR");
    ASSERT_EQ(code, 0) << errors.str();
    EXPECT_TRUE(std::filesystem::is_empty(temporaries));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.dataDir) / "store.json"));
}

// The dump's log is read after the run, if at all: a store that loses or keeps back data says so
// on stderr while the run goes on.
TEST_F(SimCommandTest, StoreFaultsAreToldOnStderrAndTheRunGoesOn) {
    const std::filesystem::path data = probe::Scratch("damaged");
    std::filesystem::create_directories(data);
    // `told` is the part of the message that names the fault, `kept` the part that says what
    // became of the file. Text that does not parse is moved aside; a file that parses but holds an
    // entry of an unusable type is copied.
    const struct {
        const char* contents;
        const char* told;
        const char* kept;
    } stores[] = {{"{\"Level\": 3, \"Mo", "not valid JSON", "moved aside to"},
                  {"{\"Level\": [3]}", "entry 'Level': expected an int, a float or a string", "the file as it was copied to"}};
    for (const auto& store : stores) {
        // Written before each run, since the run before it has moved or replaced the file.
        TempDirectory::Write(data / "store.json", store.contents);
        options.dataDir = data.string();
        ASSERT_EQ(Run(), 0) << errors.str();
        const std::string told = errors.str();
        EXPECT_TRUE(told.starts_with("horde sim: " + (data / "store.json").string() + ": ")) << told;
        EXPECT_NE(told.find(store.told), std::string::npos) << told;
        EXPECT_NE(told.find(store.kept), std::string::npos) << told;
        // One line break means one line on stderr for each damaged store.
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }

    // A data directory that cannot be written: a file stands where it should be.
    TempDirectory::Write(probe::Scratch("blocker"), "not a folder");
    // The parent of this path is a plain file, so the directory cannot be created. The level set
    // next gives the store something to save, which brings out the message.
    options.dataDir = probe::Scratch("blocker") + "/data";
    options.level = 2;
    ASSERT_EQ(Run(), 0) << errors.str();
    EXPECT_NE(errors.str().find("horde sim: key-value store not saved: "), std::string::npos) << errors.str();
}

// One failing run. `what` names the case and also becomes its test name, `change` is applied to
// the fixture's working options, and `error` is the expected line without the "horde sim: " in
// front and the line break at the end, which the test adds.
struct BadRun {
    std::string what;
    std::function<void(SimOptions&)> change;
    std::string error;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadRun.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const BadRun& c, std::ostream* os) { *os << c.what; }

// The temporary directory a case names in the environment is put back afterwards.
class BadRunTest : public SimCommandTest, public testing::WithParamInterface<BadRun> {
protected:
    // Copied into a string because the pointer from getenv may not survive a later setenv. The
    // constructor runs before the test body, so this is the value from before the case changes it.
    BadRunTest() : temporaryRoot(std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt) {}
    // The destructor also runs after a failed assertion, so one case cannot spoil TMPDIR for the
    // next.
    ~BadRunTest() override {
        if (temporaryRoot) ::setenv("TMPDIR", temporaryRoot->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }

    // Empty when TMPDIR was not set at all, which differs from being set to an empty string: the
    // first is restored by unsetenv, the second by setenv.
    const std::optional<std::string> temporaryRoot;
};

// Compares the whole error text, so a second line or a missing line break fails as well. The dump
// file must be absent even if the fault came after a dump step.
TEST_P(BadRunTest, ExitsTwoWithOneLine) {
    GetParam().change(options);
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(errors.str(), "horde sim: " + GetParam().error + "\n");
    EXPECT_FALSE(std::filesystem::exists(options.dump));
}

// Expected messages are built when gtest expands this list, whereas each change runs later inside
// its test, so Scratch has to give the same path both times. Columns count from 1: in
// ProbeScene("1e999") the number starts at offset 84, hence column 85. The size limit is 64 << 20
// = 67108864 bytes, and the long scene is one byte over it. The scene index 4294967296 is 2^32,
// which would become 0, a plausible index, if cut to 32 bits.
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
        BadRun{"no frames", [](SimOptions& o) { o.fps = 0; }, "--fps: expected 1 to 1000 frames per second"},
        BadRun{"a size without a height", [](SimOptions& o) { o.size = "540"; },
               "--size: '540' is not a window size: expected WIDTHxHEIGHT in pixels, such as 540x960"},
        BadRun{"a billion frames a second", [](SimOptions& o) { o.fps = 1e9; o.seconds = 0.001; },
               "--fps: expected 1 to 1000 frames per second"},
        BadRun{"endless seconds", [](SimOptions& o) { o.seconds = INFINITY; }, "--seconds: expected 0 to 86400 seconds"},
        BadRun{"seconds beyond counting", [](SimOptions& o) { o.seconds = 1e308; }, "--seconds: expected 0 to 86400 seconds"},
        BadRun{"less than a frame", [](SimOptions& o) { o.seconds = 1e-9; },
               "--seconds: 1e-09 s is less than one frame at 60 frames per second"},
        BadRun{"number beyond a double", [](SimOptions& o) { o.sceneFile = Written("overflow.json", ProbeScene("1e999")); },
               probe::Scratch("overflow.json") + ": parse error at line 1, column " +
                   std::to_string(ProbeScene("1e999").find("1e999") + 1) + ": number overflow parsing '1e999'"},
        BadRun{"int beyond 32 bits", [](SimOptions& o) { o.sceneFile = Written("wide.json", ProbeScene("99999999999")); },
               probe::Scratch("wide.json") +
                   ": /objects/0/components/0/fields/count: 99999999999 is out of range: expected -2147483648 to 2147483647"},
        BadRun{"int written as a float", [](SimOptions& o) { o.sceneFile = Written("float_int.json", ProbeScene("1e12")); },
               probe::Scratch("float_int.json") + ": /objects/0/components/0/fields/count: expected an integer"},
        BadRun{"deep nesting", [](SimOptions& o) { o.sceneFile = Written("deep.json", Nested(20000)); },
               // the 257th bracket opens the object of level 127 (from 0), each level 31 characters after the first 13
               probe::Scratch("deep.json") + ": parse error at line 1, column " + std::to_string(13 + 127 * 31 + 1) +
                   ": nested more than 256 levels deep"},
        BadRun{"a key with a line break",
               [](SimOptions& o) { o.sceneFile = Written("newline.json", R"({"objects": [{"na\nme": "A"}]})"); },
               probe::Scratch("newline.json") + ": /objects/0/na\\nme: unknown key 'na\\nme'; expected name, tag, layer, "
                                                 "active, transform, components or children"},
        BadRun{"a step beyond counting",
               [](SimOptions& o) { o.script = Written("late.json", Script(R"({"at": 1e308, "do": "dump", "name": "x"})")); },
               probe::Scratch("late.json") + ": /steps/0: at: expected seconds from 0 to 86400"},
        BadRun{"a time scale beyond a float",
               [](SimOptions& o) { o.script = Written("scale.json", Script(R"({"at": 0, "do": "timeScale", "value": 1e300})")); },
               probe::Scratch("scale.json") + ": /steps/0: value: expected a number of 0 or more"},
        BadRun{"a scene index beyond 32 bits",
               [](SimOptions& o) { o.script = Written("index.json", Script(R"({"at": 0, "do": "load", "scene": 4294967296})")); },
               probe::Scratch("index.json") + ": /steps/0: scene: expected a build index or a scene name"},
        BadRun{"dump where no file can be", [](SimOptions& o) { o.dump = kData + "nowhere/dump.json"; },
               kData + "nowhere/dump.json: cannot be written"},
        BadRun{"a step failing after a dump",  // takes back the dumps written so far
               [](SimOptions& o) {
                   // Two steps fill the one slot of Script. The dump at frame 0 comes before the
                   // failing call at frame 2, and the error names /steps/1 because steps are
                   // counted from 0.
                   o.script = Written("late_fault.json", Script(R"({"frame": 0, "do": "dump", "name": "x"},
                       {"frame": 2, "do": "call", "target": "/Truck", "component": "Probe", "method": "Nothing"})"));
               },
               probe::Scratch("late_fault.json") + ": /steps/1: Probe has no method 'Nothing'"},
        BadRun{"bad selector", [](SimOptions& o) { o.select = {"Truck"}; },
               "--select: selector 'Truck': expected /A/B, name:X or type:T, optionally followed by #k"},
        BadRun{"missing script", [](SimOptions& o) { o.script = kData + "nothing.json"; },
               kData + "nothing.json: cannot be read: No such file or directory"},
        BadRun{"script a pipe", [](SimOptions& o) { o.script = Pipe("script_pipe.json"); },
               probe::Scratch("script_pipe.json") + ": is not a regular file"},
        BadRun{"script a device without end", [](SimOptions& o) { o.script = "/dev/urandom"; },
               "/dev/urandom: is not a regular file"},
        BadRun{"script longer than any", [](SimOptions& o) { o.script = Sparse("long_script.json", std::uintmax_t{5} << 30); },
               probe::Scratch("long_script.json") + ": is longer than 67108864 bytes, the most that is read"},
        BadRun{"scene longer than any", [](SimOptions& o) { o.sceneFile = Sparse("long_scene.json", (64 << 20) + 1); },
               probe::Scratch("long_scene.json") + ": is longer than 67108864 bytes, the most that is read"},
        BadRun{"temporary directory missing", [](SimOptions&) { ::setenv("TMPDIR", "/nonexistent", 1); },
               "cannot make a temporary data directory: TMPDIR=/nonexistent: No such file or directory"},
        BadRun{"temporary directory a file", [](SimOptions&) { ::setenv("TMPDIR", (kData + "plain_scene.json").c_str(), 1); },
               "cannot make a temporary data directory: TMPDIR=" + kData + "plain_scene.json: Not a directory"},
        BadRun{"script of the wrong shape", [](SimOptions& o) { o.script = kData + "assets/layers.json"; },
               kData + "assets/layers.json: /: expected a script: {\"steps\": [...]}"},
        BadRun{"wrong assets root", [](SimOptions& o) { o.assetsDir = kData; },
               "no such asset file: " + kData + "build.json (the assets folder given by --assets); set HORDE_ASSETS or pass "
                                                "--assets with the folder that holds the game's build.json"}),
    [](const testing::TestParamInfo<BadRun>& param) {
        // gtest allows only letters, digits and underscores here and needs names that differ. "no
        // scene" becomes "no_scene"; only spaces are replaced, so `what` must hold no other
        // punctuation.
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
