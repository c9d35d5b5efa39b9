/*
 * Checks when destroyed objects really go, and what can still be found before and after. Destroy
 * marks an object or a component, and the Step that follows removes it, so each test destroys,
 * steps and then looks. Ref handles are used for whatever will be gone by then, because they read
 * null where a plain reference would dangle. The last test covers the searches by type, which
 * depend on hierarchy, active state and order of enabling.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Has no hooks or data; it gives the tests a component type of their own to add and search for.
class Marker : public engine::Behaviour {};

class DestroyTest : public testing_support::EngineTest {};

TEST_F(DestroyTest, RefReadsNullOnlyAfterTheEndOfTheFrame) {
    GameObject& object = Create("a");
    Ref<GameObject> ref = object;
    // Destroy is called on the object alone, so this handle shows that its components go with it.
    Ref<Marker> marker = object.AddComponent<Marker>();
    engine::Destroy(object);
    EXPECT_EQ(ref.Get(), &object);  // still there for the rest of the frame
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(marker);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(DestroyTest, DestroyingAParentTakesItsChildren) {
    GameObject& parent = Create("parent");
    Ref<GameObject> child = Create("child", &parent.GetTransform());
    // Two levels deep, so the test fails if destruction stops at the direct children.
    Ref<GameObject> grandchild = Create("grandchild", &child->GetTransform());
    engine::Destroy(parent);
    engine.Step();
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), 0);
}

TEST_F(DestroyTest, RemovingAComponentLeavesTheObject) {
    GameObject& object = Create("a");
    Ref<Marker> marker = object.AddComponent<Marker>();
    engine::Destroy(*marker);
    engine.Step();
    EXPECT_FALSE(marker);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object.GetAllComponents().size(), 1u);  // the transform
}

TEST_F(DestroyTest, RefsReadNullAfterASceneReplacement) {
    auto loader = std::make_shared<engine::FunctionSceneLoader>();
    loader->Add("next", [](engine::Scene& scene) { scene.CreateObject("fresh"); });
    // Build index 0 leads to the name "next", and the loader fills the scene registered under that
    // name.
    engine.Scenes().SetBuildList({{0, "next", ""}});
    engine.Scenes().SetLoader(loader);
    Ref<GameObject> old = Create("old");
    engine.Scenes().LoadScene(0);
    engine.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(engine.ActiveScene().GetName(), "next");
    EXPECT_EQ(engine.ActiveScene().Roots().front()->GetName(), "fresh");
}

TEST_F(DestroyTest, SearchByTypeIsDepthFirstSelfFirstAndActiveOnly) {
    GameObject& root = Create("root");
    GameObject& first = Create("first", &root.GetTransform());
    GameObject& deep = Create("deep", &first.GetTransform());
    GameObject& second = Create("second", &root.GetTransform());
    // The root has the children first and second, and deep hangs below first. Depth-first order
    // therefore meets deep before second, though deep is a level further down.
    Marker& inDeep = deep.AddComponent<Marker>();
    Marker& inSecond = second.AddComponent<Marker>();
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &inDeep);
    // Switching first off takes deep out of the active hierarchy as well, so a search sees it just
    // when told to include inactive objects.
    first.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &inSecond);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &inDeep);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>().size(), 1u);
    // The object's own transform is returned, not its parent's: the upward search begins with the
    // object itself.
    EXPECT_EQ(deep.GetComponentInParent<engine::Transform>(true), &deep.GetTransform());
    // Enabled after the marker on second although it is higher in the hierarchy, which lets the
    // final check tell the two orders apart.
    Marker& onRoot = root.AddComponent<Marker>();
    EXPECT_EQ(second.GetComponentInParent<Marker>(), &inSecond);
    EXPECT_EQ(first.GetComponentInParent<Marker>(true), &onRoot);
    // The scene-wide search goes by the order of enabling, not the hierarchy: the deep one is off.
    EXPECT_EQ(engine::FindObjectOfType<Marker>(), &inSecond);
}

}  // namespace
