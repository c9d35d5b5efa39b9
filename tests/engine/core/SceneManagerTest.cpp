/*
 * Drives scene loading through whole frames: a test installs a loader, asks for a scene by index
 * or name, and calls Step(), after which the active scene shows whether the load took effect. Two
 * kinds of loader serve this: function builders that make a scene in one go, and a slow one whose
 * job adds an object per call to Advance(). The awakening counter is shared by all scenes, so the
 * fixture resets it before a test starts.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Scene;

// Counts across scenes, as the game's statics do.
class Survivor : public engine::Behaviour {
public:
    static inline int awakenings = 0;
    void Awake() override { ++awakenings; }
};

// Built in several steps, so that an asynchronous load spreads over frames.
class SlowJob : public engine::SceneLoadJob {
public:
    explicit SlowJob(int steps) : total(steps), scene(std::make_unique<Scene>("slow", 1)) {}
    // Adds one object per call and reports the share that is done. With four steps the objects are
    // part0 to part3 and the results 0.25, 0.5, 0.75 and 1; without the casts, integer division
    // would give 0 until the last step.
    float Advance() override {
        scene->CreateObject("part" + std::to_string(done)).AddComponent<Survivor>();
        return static_cast<float>(++done) / static_cast<float>(total);
    }
    engine::Fault Error() const override { return std::nullopt; }
    // Gives the scene away and leaves the member null, so no Advance() may follow.
    std::unique_ptr<Scene> TakeScene() override { return std::move(scene); }

private:
    int total, done = 0;
    std::unique_ptr<Scene> scene;
};

class SlowLoader : public engine::SceneLoader {
public:
    std::unique_ptr<engine::SceneLoadJob> Begin(const engine::SceneEntry&) override { return std::make_unique<SlowJob>(4); }
};

class SceneManagerTest : public testing_support::EngineTest {
protected:
    SceneManagerTest() {
        Survivor::awakenings = 0;
        engine.Scenes().SetBuildList({{0, "first", ""}, {1, "slow", ""}});
    }
};

TEST_F(SceneManagerTest, LoadsByIndexAndByNameAtTheEndOfTheFrame) {
    auto loader = std::make_shared<engine::FunctionSceneLoader>();
    loader->Add("first", [](Scene& scene) { scene.CreateObject("a").AddComponent<Survivor>(); });
    engine.Scenes().SetLoader(loader);
    engine.Scenes().LoadScene("first");
    // The request alone changes nothing: the scene from before the load, which has no build index,
    // stays active until the step.
    EXPECT_EQ(engine.ActiveScene().GetBuildIndex(), -1);
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().GetBuildIndex(), 0);
    EXPECT_EQ(Survivor::awakenings, 1);
    engine.Scenes().LoadScene(0);
    engine.Step();
    EXPECT_EQ(Survivor::awakenings, 2);  // the static survives the load
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressOverSeveralFrames) {
    engine.Scenes().SetLoader(std::make_shared<SlowLoader>());
    auto operation = engine.Scenes().LoadSceneAsync(1);
    std::vector<float> progress;
    while (!operation->isDone) {
        engine.Step();
        progress.push_back(operation->progress);
    }
    // Exact comparison works here because quarters have exact float values.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(engine.ActiveScene().GetName(), "slow");
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), 4);
    EXPECT_EQ(Survivor::awakenings, 4);  // nothing woke while the scene was being built
}

TEST_F(SceneManagerTest, UnknownSceneIsReportedAndTheOldOneStays) {
    engine.Scenes().SetLoader(std::make_shared<engine::FunctionSceneLoader>());
    Create("keep");
    engine.Scenes().LoadScene(9);
    engine.Step();
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), 1);
    EXPECT_EQ(engine.Scenes().TakeLoadError(), "scene 9 is not in the build list");
}

TEST_F(SceneManagerTest, FailedBuildKeepsTheOldScene) {
    engine.Scenes().SetLoader(std::make_shared<engine::FunctionSceneLoader>());  // knows no scene
    Create("keep");
    // Index 0 is in the build list, so the lookup succeeds and the failure comes from the loader.
    // The operation still ends as done, or a loop waiting on it would never finish.
    auto operation = engine.Scenes().LoadSceneAsync(0);
    engine.Step();
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(operation->error, "no builder for scene 'first'");
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), 1);
}

}  // namespace
