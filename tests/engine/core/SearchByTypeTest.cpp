/*
 * Checks searching live components by type: which ones a search finds, in what order, and what
 * happens when the set changes during a visit. A component joins the search when it is enabled on
 * an active object and leaves when it is disabled, deactivated or destroyed; results follow the
 * order of joining. The last tests change that set from inside ForEachObjectOfType, where members
 * still to come must be neither skipped nor visited after being switched off.
 */
#include <algorithm>
#include <memory>
#include <string>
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
    // The result is kept so that a test can see what was findable at the moment of Awake.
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
    // Base, Derived and Other are behaviours alike, so the search for their common base finds
    // three.
    EXPECT_EQ(engine::FindObjectsOfType<engine::Behaviour>().size(), 3u);
    // No transform was added by hand: each created object brings its own.
    EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>().size(), 3u);
}

TEST_F(SearchByTypeTest, ComponentsLeaveAsTheyAreDisabledDeactivatedOrDestroyedAndComeBack) {
    GameObject& parent = Create("parent");
    Derived& child = Create("child", &parent.GetTransform()).AddComponent<Derived>();
    // Disabling the component leaves its object active; the deactivation of the parent further
    // down is the other way out, reached through the hierarchy.
    child.SetEnabled(false);
    EXPECT_EQ(engine::FindObjectOfType<Base>(), nullptr);  // first search while the type's list is empty
    child.SetEnabled(true);
    EXPECT_EQ(engine::FindObjectOfType<Base>(), &child);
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
    // Six of ten leave, from the front, the middle and near the end, so the four that stay end up
    // at new places if the list is packed.
    for (int i : {0, 2, 3, 5, 6, 8}) all[i]->SetEnabled(false);
    EXPECT_EQ(engine::FindObjectsOfType<Base>(), (std::vector<Base*>{all[1], all[4], all[7], all[9]}));
    // Those that stayed must still be able to leave and come back at the end.
    all[4]->SetEnabled(false);
    // Coming back counts as joining anew: the first component now stands after the tenth, not in
    // its old place.
    all[0]->SetEnabled(true);
    EXPECT_EQ(engine::FindObjectsOfType<Base>(), (std::vector<Base*>{all[1], all[7], all[9], all[0]}));
}

TEST_F(SearchByTypeTest, AnAwakeAtSceneLoadFindsObjectsThatComeAfterIt) {
    auto loader = std::make_shared<engine::FunctionSceneLoader>();
    loader->Add("level", [](engine::Scene& scene) {
        // The seeker's object is created first on purpose: if its Awake ran during this call,
        // there would be no Derived to find yet.
        scene.CreateObject("enemy").AddComponent<Seeker>();
        scene.CreateObject("logic").AddComponent<Derived>();
    });
    engine.Scenes().SetBuildList({{0, "level", ""}});
    engine.Scenes().SetLoader(loader);
    ASSERT_EQ(engine.LoadSceneNow(0), std::nullopt);
    EXPECT_EQ(engine::FindObjectOfType<Seeker>()->found, engine::FindObjectOfType<Derived>());
    // Without this check the comparison above would also pass if both searches returned null.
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
        if (&base.GetGameObject() == &first) {
            // The second object is still to be visited when it goes inactive, so its turn must not
            // come.
            second.SetActive(false);
            // A Derived belongs to the visited type too; it joins at once, as the count at the end
            // shows, yet the running visit must not reach it.
            Create("newcomer").AddComponent<Derived>();
        }
    });
    EXPECT_EQ(visited, (std::vector<GameObject*>{&first}));
    EXPECT_EQ(engine::FindObjectsOfType<Base>().size(), 2u);  // first and the newcomer
}

struct SwitchOffCase {
    const char* name;
    int switcher;                 // whose visit switches the others off
    std::vector<int> switchedOff;  // more than half of the ten
    std::vector<int> visited;
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const SwitchOffCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a test class, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class SwitchOffDuringAVisit : public SearchByTypeTest, public testing::WithParamInterface<SwitchOffCase> {};

// A visit that switches off most of one type's components leaves the type's list full of holes:
// closing them under the running visit would move the members it has yet to reach, so that it
// skipped some and read slots left behind by others.
TEST_P(SwitchOffDuringAVisit, StillVisitsEveryMemberOnceAndNoneSwitchedOffBeforeItsTurn) {
    const SwitchOffCase& c = GetParam();
    std::vector<Base*> all;
    for (int i = 0; i < 10; ++i) all.push_back(&Create("b").AddComponent<Base>());
    std::vector<int> visited;
    engine::ForEachObjectOfType<Base>([&](Base& base) {
        // Turns the address back into the order of creation, the numbering the table uses.
        const int index = static_cast<int>(std::find(all.begin(), all.end(), &base) - all.begin());
        visited.push_back(index);
        if (index == c.switcher)
            for (int off : c.switchedOff) all[static_cast<std::size_t>(off)]->SetEnabled(false);
    });
    EXPECT_EQ(visited, c.visited);
    std::vector<Base*> left;
    for (int i = 0; i < 10; ++i)
        if (std::find(c.switchedOff.begin(), c.switchedOff.end(), i) == c.switchedOff.end()) left.push_back(all[static_cast<std::size_t>(i)]);
    // After the visit the list must hold exactly the survivors, still in their old order, so the
    // holes have left no trace.
    EXPECT_EQ(engine::FindObjectsOfType<Base>(), left);
}

// In BehindAndAhead, members 0 to 4 have had their turn before 5 switches them off, so they stay
// in the expected visits and 6 alone is missing. In the last case the switcher removes itself
// during its own visit, and the visit must still get across eight holes to reach 9.
INSTANTIATE_TEST_SUITE_P(Table, SwitchOffDuringAVisit,
                         testing::Values(SwitchOffCase{"AllAhead", 0, {1, 2, 3, 4, 5, 6}, {0, 7, 8, 9}},
                                         SwitchOffCase{"BehindAndAhead", 5, {0, 1, 2, 3, 4, 6}, {0, 1, 2, 3, 4, 5, 7, 8, 9}},
                                         SwitchOffCase{"ItselfAndAllButTheLast", 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 9}}),
                         [](const testing::TestParamInfo<SwitchOffCase>& param) { return std::string(param.param.name); });

}  // namespace
