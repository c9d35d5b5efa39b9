/*
 * Parses selectors and checks which objects of a small hierarchy they pick, and in what order. The
 * fixture builds objects that share a name, an inactive one and one whose name contains '#'; the
 * matches are turned into path strings and compared with the table. A separate test covers the
 * fault texts of selectors that do not parse.
 */
#include <gtest/gtest.h>

#include "engine/assets/ObjectPath.h"
#include "engine/sim/Selector.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace probe {
namespace {

struct SelectorCase {
    std::string selector;
    std::vector<std::string> matches;  // paths, "(off)" marking inactive objects
};

void PrintTo(const SelectorCase& c, std::ostream* os) { *os << c.selector; }

// /Truck (Probe), /Truck/Gun (SubProbe), /Crowd/Z (Probe), /Crowd/Z (inactive, Probe), /Z, /Z#1b
class SelectorTest : public AssetsTest, public testing::WithParamInterface<SelectorCase> {
protected:
    // The order of creation matters: the active Z under the crowd comes before the inactive one,
    // which makes the inactive one "/Crowd/Z#1", and parents must exist before Find looks them up.
    SelectorTest() {
        GameObjectWith<Probe>("Truck", nullptr);
        GameObjectWith<SubProbe>("Gun", &Find("/Truck"));
        Create("Crowd");
        GameObjectWith<Probe>("Z", &Find("/Crowd"));
        GameObjectWith<Probe>("Z", &Find("/Crowd")).SetActive(false);
        Create("Z");
        Create("Z#1b");
    }

    // Returns the object and not the component, so that the caller can go on to switch it off.
    template <class T>
    engine::GameObject& GameObjectWith(const std::string& name, engine::Transform* parent) {
        engine::GameObject& object = Create(name, parent);
        object.AddComponent<T>();
        return object;
    }
    engine::Transform& Find(const std::string& path) { return At(engine.ActiveScene(), path).GetTransform(); }
};

TEST_P(SelectorTest, MatchesInHierarchyOrder) {
    engine::Selector selector;
    ASSERT_EQ(engine::Selector::Parse(GetParam().selector, selector), std::nullopt);
    std::vector<std::string> found;
    // Both objects under the crowd have the path "/Crowd/Z", so the "(off)" mark is what tells
    // them apart.
    for (engine::GameObject* object : selector.Select(engine.ActiveScene()))
        found.push_back(engine::ObjectPath::Of(*object) + (object->IsActiveSelf() ? "" : " (off)"));
    EXPECT_EQ(found, GetParam().matches);
}

// A path or a name also finds inactive objects, while type:Probe leaves the inactive Z out. The
// number after '#' counts the matches from 0: name:Z has three, so #2 is "/Z". A number past the
// end, even one too large for an integer type, matches nothing and is no parse fault.
INSTANTIATE_TEST_SUITE_P(EveryForm, SelectorTest,
                         testing::Values(SelectorCase{"/Truck/Gun", {"/Truck/Gun"}},
                                         SelectorCase{"/Crowd/Z", {"/Crowd/Z", "/Crowd/Z (off)"}},
                                         SelectorCase{"/Crowd/Z#1", {"/Crowd/Z (off)"}},
                                         SelectorCase{"/Crowd/Nobody", {}},
                                         SelectorCase{"name:Z", {"/Crowd/Z", "/Crowd/Z (off)", "/Z"}},
                                         SelectorCase{"name:Z#2", {"/Z"}},
                                         SelectorCase{"type:Probe", {"/Truck", "/Truck/Gun", "/Crowd/Z"}},
                                         SelectorCase{"type:SubProbe", {"/Truck/Gun"}},
                                         SelectorCase{"type:Probe#7", {}},
                                         SelectorCase{"name:Z#99999999999999999999999", {}},
                                         // a #k with more after it is part of the name, not a pick
                                         SelectorCase{"name:Z#1b", {"/Z#1b"}},
                                         SelectorCase{"/Z#1b", {"/Z#1b"}}));

TEST(SelectorParse, MalformedSelectorsSayWhatIsExpected) {
    // A plain TEST has no fixture to rely on, so the probe types are registered here.
    RegisterProbeTypes();
    engine::Selector selector;
    EXPECT_EQ(engine::Selector::Parse("Truck", selector),
              "selector 'Truck': expected /A/B, name:X or type:T, optionally followed by #k");
    EXPECT_EQ(engine::Selector::Parse("name:", selector),
              "selector 'name:': expected /A/B, name:X or type:T, optionally followed by #k");
    // The message quotes the selector whole, but the type name it reports is without the "#0".
    EXPECT_EQ(engine::Selector::Parse("type:Nope#0", selector), "selector 'type:Nope#0': unknown component type 'Nope'");
}

}  // namespace
}  // namespace probe
