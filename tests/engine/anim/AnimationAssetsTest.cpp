/*
 * Checks that rigs, controllers and clips load by name, first from the committed assets and then
 * from broken files written for the purpose. Both fixtures add a CurrentAssets to the animator
 * fixture, because the loaders are handed no database and look in whichever one is current. A load
 * returns nothing and fills a shared pointer, or returns one line of fault text and leaves the
 * pointer null. Each test gets a new database, so nothing cached by one test can help the next.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/KeyPoseClip.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetFaults.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimatorFixture.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::AnimationAssets;
using engine::Json;

const fs::path kSourceDir = HORDE_SOURCE_DIR;

// Runs on the committed assets, so an edit to the sample's files can fail these tests just as a
// code change can.
class SampleHumanoid : public anim_testing::AnimatorTest {
protected:
    // A 20-node humanoid playing the sample controller, found by name as scene data would.
    engine::Animator& Humanoid() {
        std::shared_ptr<const engine::Rig> rig;
        EXPECT_EQ(AnimationAssets::LoadRig("humanoid/humanoid", rig), std::nullopt);
        engine::GameObject& actor = Create("Zombie");
        rig->Build(actor.GetTransform());
        auto& animator = actor.AddComponent<engine::Animator>();
        animator.controller = "humanoid";
        return animator;
    }

    probe::CurrentAssets assets{kSourceDir / "assets"};
};

TEST_F(SampleHumanoid, ControllerAndClipsLoadFromAssets) {
    std::shared_ptr<const engine::AnimatorController> controller;
    // Stops the test on a fault, since the controller is dereferenced on the next line.
    ASSERT_EQ(AnimationAssets::LoadController("humanoid", controller), std::nullopt);
    for (const engine::AnimatorState& state : controller->layers[0].states) EXPECT_TRUE(state.clip) << state.name;
    std::shared_ptr<const engine::Rig> rig;
    ASSERT_EQ(AnimationAssets::LoadRig("humanoid/humanoid", rig), std::nullopt);
    EXPECT_EQ(rig->nodes.size(), 19u);
    // A node path used by the controller must come back from the rig unchanged, so a clip track
    // spelled differently from the rig's own path fails here.
    for (const std::string& path : controller->nodePaths) EXPECT_EQ(rig->Resolve(path), path);
}

TEST_F(SampleHumanoid, PlaysThroughTheZombieStates) {
    engine::Animator& animator = Humanoid();
    engine::Transform& hips = *animator.GetTransform().Find("Hips");
    animator.SetBool("Run", true);
    engine.RunFor(0.5);
    EXPECT_TRUE(animator.IsInState("Run"));
    // The parameter is Climb but the state it leads to is named Crawl.
    animator.SetBool("Climb", true);
    engine.RunFor(0.5);
    EXPECT_TRUE(animator.IsInState("Crawl"));
    EXPECT_LT(hips.GetLocalPosition().y, 0.3f);  // down on the ground
    // Both parameters change before the next step, so the animator sees the trigger and the end of
    // the climb together. Run has stayed true since the start, which is why Run is the state
    // expected afterwards.
    animator.SetTrigger("ClimbUp");
    animator.SetBool("Climb", false);
    engine.RunFor(1.5);
    EXPECT_TRUE(animator.IsInState("Run"));
    animator.SetTrigger("Die");
    engine.RunFor(1.5);
    EXPECT_TRUE(animator.IsInState("Die"));
    // Only the run's footfalls found no receiver on this bare object.
    for (const std::string& line : engine::Log::Lines())
        EXPECT_NE(line.find("'Step'"), std::string::npos) << line;
}

TEST_F(SampleHumanoid, ClipsAreReadWhenTheSceneLoadsEvenForAnimatorsSwitchedOff) {
    auto loader = std::make_shared<engine::FunctionSceneLoader>();
    loader->Add("level", [](engine::Scene& scene) {
        engine::GameObject& pooled = scene.CreateObject("pooled");
        pooled.AddComponent<engine::Animator>().controller = "humanoid";
        // Switched off and never stepped, the animator has no playback to load its data for, so
        // only the scene load can fill the cache.
        pooled.SetActive(false);
    });
    engine.Scenes().SetBuildList({{0, "level", ""}});
    engine.Scenes().SetLoader(loader);
    // Without this check the ones after the load would prove little: the clip must not be cached
    // beforehand.
    EXPECT_FALSE(assets->IsCached(typeid(engine::AnimationClip), "humanoid/run"));
    ASSERT_EQ(engine.LoadSceneNow(0), std::nullopt);
    EXPECT_TRUE(assets->IsCached(typeid(engine::AnimatorController), "humanoid"));
    // The scene names only the controller; the clip is reached through the controller's states.
    EXPECT_TRUE(assets->IsCached(typeid(engine::AnimationClip), "humanoid/run"));
}

// Each committed clip is what its key pose description makes, so that nobody edits one and not the other.
TEST_F(SampleHumanoid, ClipsAreUpToDateWithTheirKeyPoses) {
    // Counted so that a moved or emptied folder fails the test instead of passing with nothing
    // compared.
    int descriptions = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / "tools/clipgen")) {
        if (entry.path().extension() != ".json") continue;
        ++descriptions;
        std::ifstream in(entry.path());
        const Json description = Json::parse(in);
        std::shared_ptr<const engine::Rig> rig;
        ASSERT_EQ(AnimationAssets::LoadRig(description.at("rig"), rig), std::nullopt);
        // Carries the database and the description's path; when no clip can be built, the reason
        // is read back from it.
        engine::LoadSite site(engine::AssetDatabase::Current(), entry.path().string());
        auto clip = engine::ClipFromKeyPoses(description, *rig, site);
        ASSERT_TRUE(clip) << site.Error();
        // An output of "humanoid/run" is compared with assets/animation/humanoid/run.clip.json.
        std::ifstream committed(kSourceDir / "assets/animation" / (description.at("output").get<std::string>() + ".clip.json"));
        // The comparison is of raw text, so formatting counts as well as values.
        const std::string text((std::istreambuf_iterator<char>(committed)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, engine::WriteClipJson(*clip)) << entry.path() << ": run clipgen";
    }
    EXPECT_GE(descriptions, 10);
}

// Bad files under a scratch assets root, and one outside it.
class AssetFaults : public anim_testing::AnimatorTest {
protected:
    // The members are already set up when this runs, so the database is made before its root
    // folder exists; that is fine as long as files are written before they are asked for.
    AssetFaults() { fs::create_directories(root / "animation"); }
    void Write(const std::string& file, const std::string& text) const { TempDirectory::Write(root / file, text); }
    // Returns the fault as text and checks that a failed load hands out no controller. Use it only
    // for controllers meant to fail.
    std::string ControllerError(const std::string& name) {
        std::shared_ptr<const engine::AnimatorController> controller;
        const engine::Fault fault = AnimationAssets::LoadController(name, controller);
        EXPECT_EQ(controller, nullptr);
        return fault.value_or("");
    }

    // The order of these three matters: root is built from folder and assets from root. They are
    // destroyed in reverse, so the default database is back before the folder goes.
    TempDirectory folder;
    fs::path root = folder / "assets";
    probe::CurrentAssets assets{root};
};

TEST_F(AssetFaults, NameTheFileThePlaceAndTheFault) {
    Write("animation/broken.controller.json", "{\"layers\": [\n  {\"name\": }]}");
    Write("animation/badclip.controller.json",
          R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "short"}]}]})");
    // Well-formed JSON with a value out of range, so the fault comes from the clip's own checks
    // and is then wrapped with the place in the controller that named it.
    Write("animation/short.clip.json", R"({"length": -1})");
    const std::string file = (root / "animation").string();
    EXPECT_EQ(ControllerError("missing"), "no such asset file: " + file + "/missing.controller.json");
    EXPECT_TRUE(ControllerError("broken").starts_with(file + "/broken.controller.json: parse error at line 2"))
        << ControllerError("broken");
    EXPECT_EQ(ControllerError("badclip"),
              file + "/badclip.controller.json: /layers/0/states/0/clip: clip 'short': " + file +
                  "/short.clip.json: /length: must be above zero");
    // The name itself is refused and quoted as given, although animation/../outside would still
    // lie under the root.
    EXPECT_EQ(ControllerError("../outside"), "'../outside' leaves the assets root");
}

// A clip reached through a link to a file outside the assets root is refused like any asset.
TEST_F(AssetFaults, AClipLinkedFromOutsideTheRootIsRefused) {
    // A clip with nothing else wrong, so that its location is the only possible reason to refuse
    // it.
    TempDirectory::Write(folder / "stolen.clip.json", R"({"length": 1})");
    fs::create_symlink(folder / "stolen.clip.json", root / "animation/stolen.clip.json");
    Write("animation/thief.controller.json",
          R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "stolen"}]}]})");
    const std::string file = (root / "animation").string();
    EXPECT_EQ(ControllerError("thief"), file + "/thief.controller.json: /layers/0/states/0/clip: clip 'stolen': "
                                               "'animation/stolen.clip.json' leaves the assets root through a link");
    std::shared_ptr<const engine::AnimationClip> clip;
    // Asked for directly, the clip gives the same fault without the controller's file and place in
    // front.
    EXPECT_EQ(AnimationAssets::LoadClip("stolen", clip), "'animation/stolen.clip.json' leaves the assets root through a link");
    EXPECT_EQ(clip, nullptr);
}

// However many animators share it, a bad controller is one line; a run that ends on bad data takes it.
TEST_F(AssetFaults, AnimatorsWithABadControllerReportItOnceAndStayStill) {
    // Drops a fault an earlier test may have left, as the record outlives a fixture. The engine::
    // is needed because the plain name means the fixture here.
    engine::AssetFaults::TakeFirst();
    auto& animator = Create("Actor").AddComponent<engine::Animator>();
    Create("Double").AddComponent<engine::Animator>().controller = "missing";
    animator.controller = "missing";
    animator.SetBool("Run", true);
    // Two animators over three steps give six chances to report the same fault.
    engine.Step(3);
    EXPECT_EQ(animator.GetCurrentStateName(), "");
    const std::string fault =
        "animation controller 'missing': no such asset file: " + (root / "animation/missing.controller.json").string();
    EXPECT_EQ(engine::Log::Lines(), std::vector<std::string>{"error: " + fault});
    EXPECT_EQ(engine::AssetFaults::TakeFirst(), fault);
    // Taking the fault also clears it, so a second take finds nothing.
    EXPECT_EQ(engine::AssetFaults::TakeFirst(), std::nullopt);
}

}  // namespace
