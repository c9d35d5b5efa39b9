/*
 * Loads the test project's Yard scene using the project's own layer and build list files, then
 * checks the live objects against what the data should give. The fixture sets up layers, list and
 * loader; a test then asks for the scene and steps the engine before looking objects up by path.
 * One test follows a load frame by frame, and the last writes a project of its own with a fault in
 * the build list.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/JsonSceneLoader.h"
#include "engine/assets/ProjectFiles.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace probe {
namespace {

using engine::GameObject;

class SceneLoadTest : public AssetsTest {
protected:
    SceneLoadTest() {
        std::vector<engine::SceneEntry> buildList;
        // Both calls return an error when they fail, so false means success. A failure is recorded
        // without stopping the constructor.
        EXPECT_FALSE(engine::ProjectFiles::ReadLayers(*assets));
        EXPECT_FALSE(engine::ProjectFiles::ReadBuildList(*assets, buildList));
        engine.Scenes().SetBuildList(buildList);
        // The 1 makes the loader read one root per step, which the frame counts in the async test
        // depend on.
        engine.Scenes().SetLoader(std::make_shared<engine::JsonSceneLoader>(assets, 1));
    }

    engine::Scene& LoadYard() {
        engine.Scenes().LoadScene("Yard");
        engine.Step();
        return engine.ActiveScene();
    }
};

TEST_F(SceneLoadTest, BuildsExactlyWhatTheFileSays) {
    engine::Scene& scene = LoadYard();
    ASSERT_EQ(scene.GetName(), "Yard");
    EXPECT_EQ(scene.GetBuildIndex(), 0);
    ASSERT_EQ(scene.Roots().size(), 3u);

    GameObject& truck = At(scene, "/Truck");
    EXPECT_EQ(truck.tag, "Truck");
    EXPECT_EQ(truck.GetTransform().GetLocalPosition(), glm::vec3(0, 0, 5));
    // The angle passes through a quaternion, so it is compared with a tolerance, while position
    // and scale are compared exactly.
    EXPECT_NEAR(truck.GetTransform().GetEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(truck.GetTransform().GetLocalScale(), glm::vec3(2));

    GameObject& gun = At(scene, "/Truck/Gun");
    EXPECT_FALSE(gun.IsActiveSelf());
    // The lookup must find the component although its object is inactive and it is disabled
    // itself.
    auto* sub = gun.GetComponent<SubProbe>();
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->IsEnabled());
    EXPECT_EQ(sub->extra, 2.5f);

    auto& probe = *truck.GetComponent<Probe>();
    EXPECT_EQ(probe.target.Get(), &gun);
    ASSERT_EQ(probe.group.size(), 2u);
    EXPECT_EQ(probe.group[0].Get(), &At(scene, "/Walker A"));
    EXPECT_EQ(probe.group[1].Get(), &At(scene, "/Walker B/Head"));
}

TEST_F(SceneLoadTest, TemplateInstancesTakeTheirOverrides) {
    engine::Scene& scene = LoadYard();
    GameObject& a = At(scene, "/Walker A");
    GameObject& b = At(scene, "/Walker B");

    EXPECT_EQ(a.tag, "Enemy");
    EXPECT_EQ(a.GetLayer(), 3);
    EXPECT_EQ(a.GetTransform().GetPosition(), glm::vec3(3, 0, 0));
    // A plain copy of Walker also holds 3, while Walker B below replaces it with 7.
    EXPECT_EQ(a.GetComponent<Probe>()->count, 3);
    EXPECT_EQ(At(scene, "/Walker A/Head").GetComponent<Probe>()->label, "");

    // The instance's own keys patch its root; overrides patch the objects below it.
    EXPECT_EQ(b.GetComponent<Probe>()->count, 7);
    EXPECT_EQ(b.GetComponent<Probe>()->label, "walker");
    EXPECT_EQ(b.GetComponent<Probe>()->target.Get(), &At(scene, "/Truck"));
    GameObject& head = At(scene, "/Walker B/Head");
    EXPECT_FALSE(head.IsActiveSelf());
    EXPECT_EQ(head.GetComponent<Probe>()->label, "head");
    // The template's own reference points at each copy's root, not at the template.
    EXPECT_EQ(head.GetComponent<Probe>()->target.Get(), &b);
    EXPECT_EQ(head.GetComponent<Probe>()->partner.Get(), b.GetComponent<Probe>());
}

TEST_F(SceneLoadTest, AnInstanceTakesChildrenBesideItsTemplatesOwn) {
    engine::Scene& scene = LoadYard();
    GameObject& a = At(scene, "/Walker A");
    GameObject& lantern = At(scene, "/Walker A/Lantern");
    EXPECT_EQ(&lantern.GetTransform().GetParent()->GetGameObject(), &a);
    // Walker A stands at (3, 0, 0), so the lantern is 2 above it and was placed relative to its
    // parent.
    EXPECT_EQ(lantern.GetTransform().GetPosition(), glm::vec3(3, 2, 0));
    EXPECT_EQ(a.GetTransform().GetChildCount(), 2) << "the template's head and the scene's lantern";
    EXPECT_EQ(a.GetComponent<Probe>()->target.Get(), &lantern) << "the file's paths reach the added child";
    EXPECT_EQ(At(scene, "/Walker B").GetTransform().GetChildCount(), 1) << "other copies stay as the template is";
}

TEST_F(SceneLoadTest, HooksRunOnlyWhenTheWholeSceneIsLive) {
    engine::Scenes().LoadSceneAsync(0);
    std::vector<int> awakeningsPerFrame;
    // The limit of 20 frames ends the loop when the scene fails to load.
    while (engine.ActiveScene().GetName() != "Yard" && awakeningsPerFrame.size() < 20) {
        engine.Step();
        awakeningsPerFrame.push_back(Probe::awakenings);
    }
    // One root per step: opening, three roots, then the references; nothing wakes before the end.
    ASSERT_EQ(awakeningsPerFrame.size(), 5u);
    // The 4 are the probes on Truck, Walker A, Walker A's head and Walker B. Gun and Walker B's
    // head are inactive, so theirs stay asleep.
    EXPECT_EQ(awakeningsPerFrame, (std::vector<int>{0, 0, 0, 0, 4}));
    // Awake saw every field and reference already set.
    EXPECT_TRUE(At(engine.ActiveScene(), "/Walker A/Head").GetComponent<Probe>()->hadTargetAtAwake);
    EXPECT_EQ(At(engine.ActiveScene(), "/Walker B").GetComponent<Probe>()->countAtAwake, 7);
}

TEST_F(SceneLoadTest, BuildListFaultsNameTheFileAndTheEntry) {
    const std::string root = Scratch("build_list_test");
    std::filesystem::create_directories(root + "/scenes");
    std::ofstream(root + "/scenes/A.json") << R"({"objects": []})";
    std::ofstream(root + "/build.json")
        << R"({"scenes": [{"index": 0, "name": "A", "file": "scenes/A.json"}, {"index": 0, "name": "B", "file": "scenes/A.json"}]})";
    // A separate database, so the fixture's own project is not involved.
    engine::AssetDatabase other(root);
    std::vector<engine::SceneEntry> list;
    // The first entry may claim index 0; the second is the one blamed, as /scenes/1 counts from
    // zero.
    EXPECT_EQ(engine::ProjectFiles::ReadBuildList(other, list),
              root + "/build.json: /scenes/1/index: build index 0 is listed twice");
    // The valid first entry must not reach the caller when a later one fails.
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace probe
