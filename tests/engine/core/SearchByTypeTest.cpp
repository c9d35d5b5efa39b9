/*
 * Checks the search for live components by type: what a search matches, in which order, and when a
 * component enters or leaves the results. Components are added through the fixture or a scene
 * builder, then disabled, deactivated or destroyed, and the search is repeated to see the effect.
 * Results are compared as ordered vectors of addresses, so the order of enabling is part of what
 * is tested.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

class Base : public engine::Behaviour {};
class Derived : public Base {};
class Other : public engine::Behaviour {};

// Looks for a Base from its Awake, as a spawned enemy looks for the level's logic.
class Seeker : public engine::Behaviour {
public:
    void Awake() override { found = engine::FindObjectOfType<Base>(); }
    Base* found = nullptr;
};

class SearchByTypeTest : public testing_support::EngineTest {};

TEST_F(SearchByTypeTest, ASearchForATypeFindsItsSubclassesAndNothingElse) {
    Base& base = Create("base").AddComponent<Base>();
    Derived& derived = Create("derived").AddComponent<Derived>();
    Create("other").AddComponent<Other>();
    EXPECT_EQ(engine::FindObjectsOfType<Base>(), (std::vector<Base*>{&base, &derived}));
    EXPECT_EQ(engine::FindObjectsOfType<Derived>(), (std::vector<Derived*>{&derived}));
    EXPECT_EQ(engine::FindObjectOfType<Derived>(), &derived);
    EXPECT_EQ(engine::FindObjectsOfType<engine::Behaviour>().size(), 3u);
    // No test code adds a Transform; the three found belong to the three objects created above.
    EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>().size(), 3u);
}

TEST_F(SearchByTypeTest, ComponentsLeaveAsTheyAreDisabledDeactivatedOrDestroyedAndComeBack) {
    GameObject& parent = Create("parent");
    Derived& child = Create("child", &parent.GetTransform()).AddComponent<Derived>();
    child.SetEnabled(false);
    EXPECT_EQ(engine::FindObjectOfType<Base>(), nullptr);  // first search while the type's list is empty
    child.SetEnabled(true);
    EXPECT_EQ(engine::FindObjectOfType<Base>(), &child);
    // Deactivating the parent hides the child's component although its own enabled flag stays
    // true, which is why reactivating the parent is enough to bring it back.
    parent.SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Base>(), nullptr);
    parent.SetActive(true);
    EXPECT_EQ(engine::FindObjectOfType<Base>(), &child);
    engine::Destroy(child);
    EXPECT_EQ(engine::FindObjectOfType<Base>(), &child);  // until the end of the frame
    engine.Step();
    EXPECT_EQ(engine::FindObjectOfType<Base>(), nullptr);
}

TEST_F(SearchByTypeTest, OrderOfEnablingSurvivesManyLeaving) {
    std::vector<Base*> all;
    for (int i = 0; i < 10; ++i) all.push_back(&Create("b").AddComponent<Base>());
    // Takes out the first entry, single ones and neighbours such as 2 and 3, so the four that
    // stay, 1, 4, 7 and 9, must close up without changing order.
    for (int i : {0, 2, 3, 5, 6, 8}) all[i]->SetEnabled(false);
    EXPECT_EQ(engine::FindObjectsOfType<Base>(), (std::vector<Base*>{all[1], all[4], all[7], all[9]}));
    // Those that stayed must still be able to leave and come back at the end.
    all[4]->SetEnabled(false);
    // Enabling again counts as joining anew: object 0 goes behind 9 and does not get its old first
    // place back.
    all[0]->SetEnabled(true);
    EXPECT_EQ(engine::FindObjectsOfType<Base>(), (std::vector<Base*>{all[1], all[7], all[9], all[0]}));
}

TEST_F(SearchByTypeTest, AnAwakeAtSceneLoadFindsObjectsThatComeAfterIt) {
    auto loader = std::make_shared<engine::FunctionSceneLoader>();
    loader->Add("level", [](engine::Scene& scene) {
        // The seeker is created before the object it looks for. Its Awake can find that object
        // only if the whole scene is built and searchable before the first Awake runs.
        scene.CreateObject("enemy").AddComponent<Seeker>();
        scene.CreateObject("logic").AddComponent<Derived>();
    });
    engine.Scenes().SetBuildList({{0, "level", ""}});
    engine.Scenes().SetLoader(loader);
    // Stops the test on a failed load, since the lines below dereference the seeker that the scene
    // provides.
    ASSERT_EQ(engine.LoadSceneNow(0), std::nullopt);
    EXPECT_EQ(engine::FindObjectOfType<Seeker>()->found, engine::FindObjectOfType<Derived>());
    // Needed beside the equality above, which would also hold if both sides were null.
    EXPECT_NE(engine::FindObjectOfType<Seeker>()->found, nullptr);
}

TEST_F(SearchByTypeTest, AVisitSkipsThoseSwitchedOffBeforeTheirTurnAndLeavesNewcomersForNextTime) {
    GameObject& first = Create("first");
    GameObject& second = Create("second");
    first.AddComponent<Base>();
    second.AddComponent<Base>();
    std::vector<GameObject*> visited;
    engine::ForEachObjectOfType<Base>([&](Base& base) {
        visited.push_back(&base.GetGameObject());
        // Changes the set in the middle of the walk: one component still waiting for its turn
        // leaves, and a new one joins. The walk must cope with both, visiting neither.
        if (&base.GetGameObject() == &first) {
            second.SetActive(false);
            Create("newcomer").AddComponent<Derived>();
        }
    });
    EXPECT_EQ(visited, (std::vector<GameObject*>{&first}));
    // The newcomer counts because Derived is a Base; second is still switched off.
    EXPECT_EQ(engine::FindObjectsOfType<Base>().size(), 2u);  // first and the newcomer
}

}  // namespace
