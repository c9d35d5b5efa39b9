#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Behaviour;
using engine::GameObject;

std::vector<std::string> journal;

// Writes every hook it receives, prefixed with its object's name.
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) { journal.push_back(GetName() + "." + hook); }
};

// Adds a Recorder to a new object from inside its own Update, once.
class Spawner : public Behaviour {
public:
    void Update() override {
        if (spawned) return;
        spawned = true;
        journal.push_back("spawn");
        engine::CreateObject("child").AddComponent<Recorder>();
    }
    bool spawned = false;
};

// Has a late update and no other per-frame hook.
class LateOnly : public Behaviour {
public:
    void LateUpdate() override { journal.push_back(GetName() + ".LateUpdate"); }
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    // Physics steps stay out of the way unless a test asks for one.
    LifecycleTest() {
        journal.clear();
        engine::Time::fixedDeltaTime = 100.0f;
    }
    static std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, ComponentAddedToLiveObjectIsAwakeAndEnabledBeforeTheCallReturns) {
    GameObject& a = Create("a");
    a.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedUpdateWhenAStepIsOwed) {
    engine::Time::fixedDeltaTime = 0.02f;
    Create("a").AddComponent<Recorder>();
    Take();
    engine.Frame(0.02);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
    GameObject& a = Create("a");
    a.SetActive(false);
    a.AddComponent<Recorder>();
    engine.Step(3);
    EXPECT_TRUE(Take().empty());
    a.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    a.SetActive(false);
    a.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildUnderInactiveParentFollowsTheParent) {
    GameObject& parent = Create("parent");
    parent.SetActive(false);
    GameObject& child = Create("child", &parent.GetTransform());
    child.AddComponent<Recorder>();
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.IsActiveInHierarchy());
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwakeButNotEnabledNorUpdated) {
    GameObject& a = Create("a");
    a.SetActive(false);
    a.AddComponent<Recorder>().SetEnabled(false);
    a.SetActive(true);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake"}));
    a.GetComponent<Recorder>()->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsAtTheNextStartPoint) {
    Create("spawner").AddComponent<Spawner>();
    engine.Step();
    // Created in Update: woken at once, but neither started nor updated in the pass that made it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"spawn", "child.Awake", "child.OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyRunsDisableAndDestroyAtTheEndOfTheFrame) {
    GameObject& a = Create("a");
    a.AddComponent<Recorder>();
    engine.Step();
    Take();
    engine::Destroy(a);
    EXPECT_TRUE(Take().empty());
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), 0);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoDestroyHook) {
    GameObject& a = Create("a");
    a.SetActive(false);
    a.AddComponent<Recorder>();
    engine::Destroy(a);
    engine.Step();
    EXPECT_TRUE(Take().empty());
}

// A behaviour drops out of the passes whose hook it leaves as it is, and of those only: each pass
// keeps the order in which behaviours joined it, and one switched off and on joins at the end of
// every pass it has a hook for.
TEST_F(LifecycleTest, EachPassRunsTheHooksBehavioursHaveInTheOrderTheyJoined) {
    LateOnly& late = Create("a").AddComponent<LateOnly>();
    Create("b").AddComponent<Recorder>();
    Take();
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Start", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Update", "a.LateUpdate", "b.LateUpdate"}));
    late.SetEnabled(false);
    late.SetEnabled(true);
    engine.Step();
    engine.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Update", "b.LateUpdate", "a.LateUpdate", "b.Update", "b.LateUpdate",
                                                "a.LateUpdate"}));
}

}  // namespace
