/*
 * Checks that copying an object, whether a live one or a template, gives a complete and
 * independent hierarchy. References that point inside the original must land on the matching part
 * of the copy, while outside ones stay as they are. Enabled flags, activity, the moment of waking
 * and placement under a parent are checked on the finished copy.
 */
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace probe {
namespace {

using engine::GameObject;

class InstantiateTest : public AssetsTest {
protected:
    // ASSERT macros need a void function, so a failed load is recorded here and the pointer is
    // returned regardless.
    std::shared_ptr<const engine::Template> Loaded(const std::string& name) {
        std::shared_ptr<const engine::Template> loaded;
        EXPECT_EQ(assets->Load(name, loaded), std::nullopt);
        return loaded;
    }

    // Initialised after the AssetsTest constructor has run, so the probe types and the database
    // are ready when the template is read.
    std::shared_ptr<const engine::Template> walker = Loaded("Walker");
};

TEST_F(InstantiateTest, ReferencesInsideATemplatePointAtTheCopy) {
    GameObject& first = engine::Instantiate(*walker);
    // A second copy shows that each copy gets references of its own and that neither is wired to
    // the other.
    GameObject& second = engine::Instantiate(*walker);
    for (GameObject* copy : {&first, &second}) {
        auto* head = copy->GetTransform().Find("Head")->GetGameObject().GetComponent<Probe>();
        EXPECT_EQ(head->target.Get(), copy);
        EXPECT_EQ(head->partner.Get(), copy->GetComponent<Probe>());
    }
    EXPECT_EQ(&first.GetScene(), &engine.ActiveScene());
}

TEST_F(InstantiateTest, AVariantOfATemplateRemapsThroughBothCopies) {
    auto variant = Loaded("BigWalker");
    ASSERT_TRUE(variant);
    GameObject& copy = engine::Instantiate(*variant);
    auto* head = copy.GetTransform().Find("Head")->GetGameObject().GetComponent<Probe>();
    EXPECT_EQ(copy.name, "BigWalker");
    EXPECT_EQ(copy.GetTransform().GetLocalScale(), glm::vec3(2));
    EXPECT_EQ(head->label, "big");
    EXPECT_EQ(head->target.Get(), &copy);
    // The variant's label must not leak into Walker, which came from the same database.
    EXPECT_EQ(walker->Root().GetTransform().Find("Head")->GetGameObject().GetComponent<Probe>()->label, "");
}

TEST_F(InstantiateTest, ABehaviourDisabledOnTheOriginalStaysDisabledInTheCopy) {
    GameObject& original = Create("Original");
    original.AddComponent<Probe>().SetEnabled(false);
    // An enabled child shows that the flag is copied per component and not spread from the root.
    Create("Child", &original.GetTransform()).AddComponent<Probe>();

    GameObject& copy = engine::Instantiate(original);
    EXPECT_FALSE(copy.GetComponent<Probe>()->IsEnabled());
    EXPECT_TRUE(copy.GetTransform().GetChild(0).GetGameObject().GetComponent<Probe>()->IsEnabled());
}

TEST_F(InstantiateTest, ABehaviourDisabledInATemplateStaysDisabledInEveryCopy) {
    engine::LoadSite site(*assets, "Sleeper.json");
    auto sleeper = engine::Template::Load(
        {{"name", "Sleeper"},
         {"components", {{{"type", "Probe"}, {"enabled", false}}}},
         {"children", {{{"name", "Awake"}, {"components", {{{"type", "Probe"}}}}}}}},
        site);
    ASSERT_TRUE(sleeper) << site.Error();

    // The second round would catch a first copy that changed the template's own flags.
    for (int copies = 0; copies < 2; ++copies) {
        GameObject& copy = engine::Instantiate(*sleeper);
        EXPECT_FALSE(copy.GetComponent<Probe>()->IsEnabled());
        EXPECT_TRUE(copy.GetTransform().GetChild(0).GetGameObject().GetComponent<Probe>()->IsEnabled());
    }
}

TEST_F(InstantiateTest, ReferencesOutsideALiveOriginalAreKept) {
    GameObject& outsider = Create("Outsider");
    GameObject& original = Create("Original");
    GameObject& child = Create("Child", &original.GetTransform());
    auto& probe = original.AddComponent<Probe>();
    probe.target = &outsider;
    // Inside and outside references are mixed in one list: child, outsider, original must become
    // copied child, outsider, copy, in that order.
    probe.group = {&child, &outsider, &original};
    child.AddComponent<Probe>().partner = &probe;

    GameObject& copy = engine::Instantiate(original);
    GameObject& copiedChild = copy.GetTransform().GetChild(0).GetGameObject();
    auto& copied = *copy.GetComponent<Probe>();
    EXPECT_EQ(copied.target.Get(), &outsider);
    ASSERT_EQ(copied.group.size(), 3u);
    EXPECT_EQ(copied.group[0].Get(), &copiedChild);
    EXPECT_EQ(copied.group[1].Get(), &outsider);
    EXPECT_EQ(copied.group[2].Get(), &copy);
    EXPECT_EQ(copiedChild.GetComponent<Probe>()->partner.Get(), &copied);
    EXPECT_EQ(probe.target.Get(), &outsider);  // the original is untouched
}

TEST_F(InstantiateTest, TheCopyWakesBeforeTheCallReturnsWithItsFieldsSet) {
    GameObject& copy = engine::Instantiate(*walker);
    auto* head = copy.GetTransform().Find("Head")->GetGameObject().GetComponent<Probe>();
    // The counter was zeroed before the template was loaded, so 2 is the copy's root and head
    // alone, and the template's own probes stayed asleep.
    EXPECT_EQ(Probe::awakenings, 2);
    EXPECT_EQ(copy.GetComponent<Probe>()->countAtAwake, 3);
    EXPECT_TRUE(head->hadTargetAtAwake);
    EXPECT_EQ(head->enables, 1);
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCopyThatSleeps) {
    GameObject& original = Create("Original");
    original.AddComponent<Probe>();
    original.SetActive(false);
    // Taken after the original has had its chance to wake, so later differences come from the
    // copy.
    const int before = Probe::awakenings;
    GameObject& copy = engine::Instantiate(original);
    EXPECT_FALSE(copy.IsActiveSelf());
    EXPECT_EQ(Probe::awakenings, before);
    copy.SetActive(true);
    EXPECT_EQ(Probe::awakenings, before + 1);
}

TEST_F(InstantiateTest, PlacementIsLocalUnlessTheWorldPoseIsKept) {
    GameObject& parent = Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale(glm::vec3(2));
    GameObject& original = Create("Original");
    original.GetTransform().SetPosition({1, 2, 3});

    GameObject& local = engine::Instantiate(original, &parent.GetTransform());
    EXPECT_EQ(local.GetTransform().GetParent(), &parent.GetTransform());
    // Under a parent at x 10 with scale 2, this local position puts the copy at (12, 4, 6) in the
    // world.
    EXPECT_EQ(local.GetTransform().GetLocalPosition(), glm::vec3(1, 2, 3));

    // Keeping the pose means undoing the parent: the local position becomes ((1 - 10) / 2, 2 / 2,
    // 3 / 2) = (-4.5, 1, 1.5) and the local scale 0.5, which gives a world scale of 2 * 0.5 = 1.
    // Rounding on the way is why the checks allow 1e-5.
    GameObject& world = engine::Instantiate(original, &parent.GetTransform(), true);
    const glm::vec3 position = world.GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 1, 1e-5f);
    EXPECT_NEAR(position.y, 2, 1e-5f);
    EXPECT_NEAR(position.z, 3, 1e-5f);
    EXPECT_NEAR(world.GetTransform().GetLossyScale().x, 1, 1e-5f);
}

}  // namespace
}  // namespace probe
