/*
 * Drives buttons and toggles the way a player does, from pointer events through raycast and click
 * to the bound method. Tests place elements, feed the simulated pointer and step the engine, which
 * is when input is handled. Bindings name a method on the shared receiver object, and the receiver
 * records its calls, so a test can count clicks and see the values passed. Positions assume the
 * 1080×1920 screen with its middle at (540, 960).
 */
#include "UiFixture.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Toggle;

// What a UI binding calls, by name.
class Receiver : public engine::Behaviour {
public:
    // Bindings look methods up by these strings, so a name here must match the one a test puts in
    // its binding.
    static void Reflect(engine::Type<Receiver>& type) {
        type.Method("Count", &Receiver::Count).Method("Slowmo", &Receiver::Slowmo);
    }
    void Count() { ++clicks; }
    void Slowmo(bool on) { values.push_back(on); }

    int clicks = 0;
    std::vector<bool> values;
};

class InteractionTest : public UiTest {
protected:
    // Registers the type before any test body runs, so that bindings can resolve its methods by
    // name.
    InteractionTest() { HORDE_TYPE(Receiver); }

    // Keeps the raycast's order, frontmost first, so the comparisons check depth as well as hits.
    std::vector<std::string> NamesAt(glm::vec2 point) const {
        std::vector<std::string> names;
        for (GameObject* hit : engine::RaycastUI(point)) names.push_back(hit->name);
        return names;
    }

    // Steps once after the press and once after the release, so the two are handled in different
    // frames.
    void Tap(glm::vec2 down, glm::vec2 up) {
        pointer.SetPointer(true, down);
        engine.Step();
        pointer.SetPointer(false, up);
        engine.Step();
    }

    // The image gives the button something for the pointer to hit, since an element without a
    // graphic is not a raycast target. Every button made here counts into the same receiver.
    Button& MakeButton(const std::string& name, glm::vec2 position) {
        GameObject& object = Element(name, nullptr, position, {200, 100});
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.onClick.bindings.push_back({&receiverObject, "Count"});
        return button;
    }

    // Declared before the receiver, which is added to this object; members are initialised in
    // declaration order.
    GameObject& receiverObject = Create("Receiver");
    Receiver& receiver = receiverObject.AddComponent<Receiver>();
};

TEST_F(InteractionTest, RaycastListsTargetsFrontFirstAcrossCanvases) {
    Element("Back", nullptr, {0, 0}, {400, 400}).AddComponent<Image>();
    GameObject& front = Element("Front", nullptr, {0, 0}, {200, 200});
    front.AddComponent<Image>();
    Element("Caption", &front).AddComponent<engine::Label>().text = "Go";
    // This and the next two lie over the same point but must not be listed: one opts out of
    // raycasts, one has no graphic, one has its image disabled.
    Element("Glass", nullptr).AddComponent<Image>().raycastTarget = false;
    Element("NoGraphic", nullptr);
    Element("Off", nullptr).AddComponent<Image>().SetEnabled(false);
    // Later in the hierarchy, but sorted behind the first canvas.
    GameObject& backdrop = Create("Backdrop");
    backdrop.AddComponent<engine::Canvas>().sortOrder = -1;
    Element("Sky", &backdrop, {0, 0}, {1080, 1920}).AddComponent<Image>();

    EXPECT_EQ(NamesAt({540, 960}), (std::vector<std::string>{"Caption", "Front", "Back", "Sky"}));
    // 150 to the right is outside Front, which reaches 100 from the middle, and inside Back, which
    // reaches 200.
    EXPECT_EQ(NamesAt({540 + 150, 960}), (std::vector<std::string>{"Back", "Sky"}));
    EXPECT_EQ(NamesAt({5, 5}), (std::vector<std::string>{"Sky"}));
    backdrop.SetActive(false);
    EXPECT_TRUE(NamesAt({5, 5}).empty());
}

TEST_F(InteractionTest, RaycastFollowsTurnedAndScaledElements) {
    GameObject& bar = Element("Bar", nullptr, {0, 0}, {400, 40});
    bar.AddComponent<Image>();
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Turned upright, the 400×40 bar reaches 200 up and only 20 sideways, so 150 up hits and 150
    // right misses.
    EXPECT_EQ(NamesAt({540, 960 + 150}), std::vector<std::string>{"Bar"});
    EXPECT_TRUE(NamesAt({540 + 150, 960}).empty());
    // A zero scale flattens the element to nothing and cannot be inverted to bring the point into
    // its space; it must simply not be hit.
    bar.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_TRUE(NamesAt({540, 960}).empty());
}

TEST_F(InteractionTest, APressAndReleaseOnTheButtonClicksItOnce) {
    Button& button = MakeButton("Next", {0, 0});
    int listened = 0;
    button.onClick.AddListener([&] { ++listened; });
    Element("Label", &button.GetGameObject()).AddComponent<engine::Label>().text = "NEXT";

    Tap({540, 960}, {560, 970});  // the label on top passes the click to its button
    EXPECT_EQ(receiver.clicks, 1);
    EXPECT_EQ(listened, 1);
    // Further frames without input must not repeat the click.
    engine.Step(3);
    EXPECT_EQ(receiver.clicks, 1);
}

struct MissCase {
    const char* label;
    glm::vec2 down, up;
};
void PrintTo(const MissCase& c, std::ostream* out) { *out << c.label; }

class ClickMissTest : public InteractionTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(ClickMissTest, IsNoClick) {
    // The buttons cover 440–640 across, one at 910–1010 and the other at 1310–1410 in height. Both
    // share a counter, so a click on either one would fail the test.
    MakeButton("Next", {0, 0});
    MakeButton("Other", {0, 400});
    Tap(GetParam().down, GetParam().up);
    EXPECT_EQ(receiver.clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, ClickMissTest,
                         ::testing::Values(MissCase{"ReleasedOffTheButton", {540, 960}, {900, 100}},
                                           MissCase{"PressedOffTheButton", {900, 100}, {540, 960}},
                                           MissCase{"ReleasedOnAnotherButton", {540, 960}, {540, 1360}}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(InteractionTest, ATapWithinOneFrameClicks) {
    MakeButton("Next", {0, 0});
    pointer.SetPointer(true, {540, 960});
    // No step in between, so by the time the frame runs the pointer is already up. The click has
    // to come from the queued events, not from the pointer's final state.
    pointer.SetPointer(false, {540, 960});
    engine.Step();
    EXPECT_EQ(receiver.clicks, 1);
}

TEST_F(InteractionTest, TintShowsPressedAndDisabled) {
    Button& button = MakeButton("Next", {0, 0});
    Image& image = *button.GetComponent<Image>();
    image.color = {1, 0.5f, 1, 1};
    pointer.SetPointer(true, {540, 960});
    engine.Step();
    // The drawn colour is the image's own colour times the tint: 0.78 × 1 and 0.78 × 0.5 = 0.39.
    EXPECT_EQ(image.DrawColor(), (engine::Color{0.78f, 0.39f, 0.78f, 1}));
    pointer.SetPointer(false, {540, 960});
    engine.Step();
    EXPECT_EQ(image.tint, engine::Color::White());

    button.interactable = false;
    Tap({540, 960}, {540, 960});
    // The one click is from the release above; the tap on the disabled button adds none.
    EXPECT_EQ(receiver.clicks, 1);
    EXPECT_EQ(image.tint, button.disabledColor);
}

TEST_F(InteractionTest, AToggleFlipsAndCallsABoolMethodByName) {
    GameObject& object = Element("Slowmo", nullptr, {0, 0}, {200, 100});
    object.AddComponent<Image>();
    GameObject& check = Element("Check", &object);
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.checkmark = &check;
    toggle.onValueChanged.bindings.push_back({&receiverObject, "Slowmo"});
    toggle.SetIsOn(false);

    Tap({540, 960}, {540, 960});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.IsActiveSelf());
    Tap({540, 960}, {540, 960});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.IsActiveSelf());
    // Only the two taps are recorded: setting the toggle to off beforehand called nothing.
    EXPECT_EQ(receiver.values, (std::vector<bool>{true, false}));
}

TEST_F(InteractionTest, ABrokenBindingIsReportedWithItsNames) {
    Button& button = MakeButton("Next", {0, 0});
    // Three different failures: a method that takes a bool where a click passes nothing, a name
    // that is not registered, and no target. Each must log one line and let the next binding be
    // tried.
    button.onClick.bindings = {{&receiverObject, "Slowmo"}, {&receiverObject, "Missing"}, {nullptr, "Count"}};
    button.Click();
    EXPECT_EQ(receiver.values, std::vector<bool>{});
    const auto& lines = engine::Log::Lines();
    // Stops here if the count is off, because the lines are indexed below. The count also means
    // nothing else may log during this test.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("'Next'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("'Slowmo' taking 0 argument(s)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'Missing'"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("target of 'Count' is missing"), std::string::npos) << lines[2];
}

}  // namespace
