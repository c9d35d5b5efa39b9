/*
 * Feeds the scene loader one broken scene after another and checks the exact error line for each.
 * The fixture writes a small project to a scratch folder, with the scene text of the current case
 * as its only scene, and points the engine's build list and loader at it. The single test then
 * asks for that scene, steps the engine, and compares the error with the expected text once its
 * placeholders are filled in. It also checks that the object created beforehand is still the only
 * one and that no probe component woke up.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/JsonSceneLoader.h"
#include "engine/assets/Template.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace probe {
namespace {

namespace fs = std::filesystem;

struct BrokenScene {
    // Names the case in test output and, with spaces turned into underscores, in the test's own
    // name. Keep it unique and made of letters, digits and spaces.
    std::string what;
    std::string text;      // the scene file
    std::string expected;  // the error line; {root} and {file} stand for the assets root and the scene file
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenScene; without it a failing case would be shown as raw bytes.
void PrintTo(const BrokenScene& c, std::ostream* os) { *os << c.what; }

// Fills in the paths, which are known only once a fixture exists. With root "/tmp/p", "{file}:
// /objects/0" becomes "/tmp/p/scenes/Broken.json: /objects/0".
std::string Expand(std::string line, const std::string& root) {
    // Searches again from the start after each replacement until the key is gone, so a replacement
    // value must never contain its own key or the loop would not end.
    for (auto [key, value] : {std::pair{std::string("{file}"), root + "/scenes/Broken.json"}, std::pair{std::string("{root}"), root}})
        for (std::size_t at; (at = line.find(key)) != std::string::npos;) line.replace(at, key.size(), value);
    return line;
}

// A template of `copies` instances of another, or of plain children when it names none.
std::string Holding(const std::string& name, int copies, const std::string& held = "") {
    // Joins the children with commas, none before the first: two plain copies give {"name": "P"},
    // {"name": "P"}. Names go in unescaped, so they must not hold quotes or backslashes.
    std::string children;
    for (int i = 0; i < copies; ++i)
        children += (i ? ", " : "") + (held.empty() ? std::string(R"({"name": "P"})") : R"({"template": ")" + held + "\"}");
    return R"({"name": ")" + name + R"(", "children": [)" + children + "]}";
}

// A project of its own: a good template, two that include each other, one that links out, ones
// that each hold ten of the next (10^k objects k deep), and one wider than a template may be.
class LoadErrorTest : public AssetsTest, public testing::WithParamInterface<BrokenScene> {
protected:
    // Runs anew for each case. The folders come first because Write does not create them.
    LoadErrorTest() {
        // Clears what an earlier case or run left behind; create_symlink below throws if the link
        // already exists.
        fs::remove_all(root);
        fs::create_directories(root + "/templates");
        fs::create_directories(root + "/scenes");
        Write("templates/Good.json", R"({"name": "Good", "children": [{"name": "Part"}]})");
        // Harmless at normal scale. Scaled by 3e38, the child's height of 2 becomes 6e38, past the
        // largest float of about 3.4e38, so the fault belongs to the instance and not to the
        // template.
        Write("templates/Tall.json", R"({"name": "Tall", "children": [{"name": "Top", "transform": {"position": [0, 2, 0]}}]})");
        Write("templates/Loop.json", R"({"template": "Loop2"})");
        Write("templates/Loop2.json", R"({"template": "Loop"})");
        // Sits beside the project folder, not in it, and is a valid template, so only the link
        // leading out of the root can be at fault.
        std::ofstream(Scratch("outside.json")) << R"({"name": "Outside"})";
        fs::create_symlink(Scratch("outside.json"), root + "/templates/Linked.json");
        Write("templates/Tens0.json", R"({"name": "Tens0"})");
        // Counting its own root, each template holds ten times the previous one plus one: 1, 11,
        // 111, 1111, 11111, 111111. Nine copies of Tens4 make 99999 objects and still fit under
        // 100000; the tenth would bring them to 111110, so the expected errors point at index 9.
        for (int depth = 1; depth <= 5; ++depth)
            Write("templates/Tens" + std::to_string(depth) + ".json",
                  Holding("Tens" + std::to_string(depth), 10, "Tens" + std::to_string(depth - 1)));
        // The children alone reach the limit, and the template's own root makes it 100001, one too
        // many.
        Write("templates/Wide.json", Holding("Wide", static_cast<int>(engine::Template::kMaxObjects)));
        // The parameter is set before the fixture is constructed, so it can be read here.
        Write("scenes/Broken.json", GetParam().text);

        // Replaces the inherited database, so that the loader given it below reads this project.
        assets = std::make_shared<engine::AssetDatabase>(root);
        // Must name the same file that Expand puts in for {file}.
        engine.Scenes().SetBuildList({{0, "Broken", "scenes/Broken.json"}});
        engine.Scenes().SetLoader(std::make_shared<engine::JsonSceneLoader>(assets));
        // Stands for the old scene, which a failed load must leave untouched.
        Create("Survivor");
    }

    // The temporary stream closes at the end of the statement, so the text is on disk when this
    // returns.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(root + "/" + name) << text; }

    // Initialised before the constructor body, which builds the whole project under it.
    const std::string root = Scratch("load_error_project");
};

TEST_P(LoadErrorTest, IsOneLineAndLeavesTheOldSceneAlone) {
    // The request alone is not checked; the error is read only after the step that follows.
    engine.Scenes().LoadScene(0);
    engine.Step();
    // Compares the whole line, so a change to a message's wording or to the place it names must be
    // matched in the table.
    EXPECT_EQ(engine.Scenes().TakeLoadError(), Expand(GetParam().expected, root));
    // Stops here if the count is wrong, since the next line takes the first root by index.
    ASSERT_EQ(engine.ActiveScene().ObjectCount(), 1);
    EXPECT_EQ(engine.ActiveScene().Roots()[0]->GetGameObject().name, "Survivor");
    // Several cases hold a valid Probe whose field points at nothing usable; it must not wake
    // before the whole scene has proved good.
    EXPECT_EQ(Probe::awakenings, 0);
}

// Most faults sit in the first object, and the rest of the place is added as a path of keys and
// indices from there.
const std::string kPrefix = "{file}: /objects/0";
// Expected when finite numbers multiply past a float: scales of 1e20 and 1e20, or a position of
// 1e10 under a scale of 1e30, both give 1e40. The place named is the child where the product
// overflows, not the parent whose scale is still finite.
const std::string kBeyondAFloat = "placed beyond the range of a float: its position or scale times its parents' scales is infinite";

// A fault inside a template is reported as a chain, outermost first: the scene and the place that
// named the template, then the template's file and the place within it, and so on inwards. The
// cycle case goes from Loop to Loop2 and is caught on the way back to Loop. In the syntax case the
// text is 13 characters long, so the parser fails at column 14, just past its end.
INSTANTIATE_TEST_SUITE_P(
    EveryFault, LoadErrorTest,
    testing::Values(
        BrokenScene{"syntax", R"({"objects": [)",
                    "{file}: parse error at line 1, column 14: syntax error while parsing value - unexpected end of "
                    "input; expected '[', '{', or a literal"},
        BrokenScene{"not a scene", "[]", "{file}: /: expected a scene: an object with an array \"objects\""},
        BrokenScene{"unknown key", R"({"objects": [{"name": "A", "colour": 1}]})", kPrefix + "/colour: unknown key 'colour'; expected name, tag, layer, active, transform, components or children"},
        BrokenScene{"unknown type", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                    kPrefix + "/components/0/type: unknown component type 'Nope'"},
        BrokenScene{"not addable", R"({"objects": [{"components": [{"type": "Transform"}]}]})",
                    kPrefix + "/components/0/type: 'Transform' cannot be added from data"},
        BrokenScene{"unknown field", R"({"objects": [{"components": [{"type": "Probe", "fields": {"nope": 1}}]}]})",
                    kPrefix + "/components/0/fields/nope: Probe has no field 'nope'"},
        BrokenScene{"wrong kind", R"({"objects": [{"components": [{"type": "Probe", "fields": {"count": "many"}}]}]})",
                    kPrefix + "/components/0/fields/count: expected an integer"},
        BrokenScene{"not a behaviour", R"({"objects": [{"components": [{"type": "Marker", "enabled": false}]}]})",
                    kPrefix + "/components/0/enabled: Marker cannot be disabled: only behaviours can"},
        BrokenScene{"unknown layer", R"({"objects": [{"children": [{"layer": "Nowhere"}]}]})",
                    kPrefix + "/children/0/layer: unknown layer 'Nowhere'"},
        BrokenScene{"dangling path", R"({"objects": [{"components": [{"type": "Probe", "fields": {"target": "/Gone"}}]}]})",
                    kPrefix + "/components/0/fields/target: no object at '/Gone'"},
        BrokenScene{"ambiguous path",
                    R"({"objects": [{"name": "T", "components": [{"type": "Probe", "fields": {"target": "/T"}}]}, {"name": "T"}]})",
                    kPrefix + "/components/0/fields/target: '/T' names 2 objects"},
        BrokenScene{"relative path", R"({"objects": [{"components": [{"type": "Probe", "fields": {"target": "T"}}]}]})",
                    kPrefix + "/components/0/fields/target: expected a path from a root of the file, such as \"/Truck/Gun\""},
        BrokenScene{"wrong component", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"partner": "/B"}}]}, {"name": "B"}]})",
                    kPrefix + "/components/0/fields/partner: 'B' has no component of the referenced type"},
        BrokenScene{"missing template", R"({"objects": [{"template": "Ghost"}]})",
                    kPrefix + "/template: no such asset file: {root}/templates/Ghost.json"},
        BrokenScene{"missing asset", R"({"objects": [{"components": [{"type": "Probe", "fields": {"spawn": "Ghost"}}]}]})",
                    kPrefix + "/components/0/fields/spawn: no such asset file: {root}/templates/Ghost.json"},
        BrokenScene{"leaves the root", R"({"objects": [{"template": "../secrets"}]})",
                    kPrefix + "/template: '../secrets' leaves the assets root"},
        BrokenScene{"absolute name", R"({"objects": [{"template": "/etc/passwd"}]})",
                    kPrefix + "/template: '/etc/passwd' is not a relative path: assets are named from the assets root"},
        BrokenScene{"link out", R"({"objects": [{"template": "Linked"}]})",
                    kPrefix + "/template: 'templates/Linked.json' leaves the assets root through a link"},
        BrokenScene{"cycle", R"({"objects": [{"template": "Loop"}]})",
                    kPrefix + "/template: {root}/templates/Loop.json: /template: {root}/templates/Loop2.json: /template: "
                              "'Loop' refers back to itself: templates/Loop.json -> templates/Loop2.json -> templates/Loop.json"},
        BrokenScene{"override below nothing", R"({"objects": [{"template": "Good", "overrides": [{"path": "Nope"}]}]})",
                    kPrefix + "/overrides/0/path: no object at 'Nope' in the template"},
        BrokenScene{"override of a missing component",
                    R"({"objects": [{"template": "Good", "overrides": [{"path": "Part", "components": [{"type": "Probe"}]}]}]})",
                    kPrefix + "/overrides/0/components/0/type: 'Part' has no Probe to override"},
        // Every number below is a finite float; their products down the hierarchy are not.
        BrokenScene{"scales multiplying to infinity",
                    R"({"objects": [{"transform": {"scale": [1e20, 1, 1]}, "children": [{"name": "A"},
                        {"transform": {"scale": [1e20, 1, 1]}}]}]})",
                    kPrefix + "/children/1: " + kBeyondAFloat},
        BrokenScene{"position times the parent scale",
                    R"({"objects": [{"transform": {"scale": [1e30, 1e30, 1e30]}, "children": [{"transform": {"position": [1e10, 0, 0]}}]}]})",
                    kPrefix + "/children/0: " + kBeyondAFloat},
        // Six deep the copies would make 111,111 objects: the tenth copy of 11,111 is refused.
        BrokenScene{"templates multiplying past the limit", R"({"objects": [{"template": "Tens5"}]})",
                    kPrefix + "/template: {root}/templates/Tens5.json: /children/9/template: a copy of 'Tens4' (11111 "
                              "objects) would bring the objects this file's instances make to 111110; at most 100000 may be made"},
        BrokenScene{"instances in a scene multiplying past the limit",
                    R"({"objects": [{"template": "Tens4"}, {"template": "Tens4"}, {"template": "Tens4"}, {"template": "Tens4"},
                        {"template": "Tens4"}, {"template": "Tens4"}, {"template": "Tens4"}, {"template": "Tens4"},
                        {"template": "Tens4"}, {"template": "Tens4"}]})",
                    "{file}: /objects/9/template: a copy of 'Tens4' (11111 objects) would bring the objects this file's "
                    "instances make to 111110; at most 100000 may be made"},
        BrokenScene{"a template of more plain objects than the limit", R"({"objects": [{"template": "Wide"}]})",
                    kPrefix + "/template: {root}/templates/Wide.json: holds 100001 objects; a template may hold at most 100000"},
        BrokenScene{"a template part beyond its copy scale",
                    R"({"objects": [{"template": "Tall", "transform": {"scale": [3e38, 3e38, 3e38]}}]})",
                    kPrefix + ": " + kBeyondAFloat}),
    [](const testing::TestParamInfo<BrokenScene>& param) {
        // GoogleTest accepts only letters, digits and underscores here, so "unknown key" becomes
        // "unknown_key".
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace probe
