#include "SoftwareCanvas.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

using engine::GameObject;

// A result panel as the renderer will see it, painted in software at half the reference size.
TEST_F(UiTest, TheDrawListPaintsElementsWhereTheyAreLaidOutInHierarchyOrder) {
    SetScreen(540, 960);
    GameObject& panel = Element("Panel", nullptr, {0, 0}, {800, 1000});
    panel.AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.3f, 1};
    GameObject& bar = Element("Health", &panel, {0, 300}, {600, 80});
    auto& fill = bar.AddComponent<engine::Image>();
    fill.color = {1, 0, 0, 1};
    fill.type = engine::ImageType::Filled;
    fill.fillAmount = 0.5f;
    GameObject& button = Element("Next", &panel, {0, -300}, {400, 120});
    button.AddComponent<engine::Image>().color = {0, 0.8f, 0, 1};
    button.AddComponent<engine::Button>();
    auto& caption = Element("Caption", &button, {0, 0}, {400, 120}).AddComponent<engine::Label>();
    caption.text = "<b>NEXT</b>";
    caption.fontSize = 80;
    caption.alignment = engine::TextAnchor::MiddleCenter;
    Element("Coin", &panel, {300, 400}, {100, 100}).AddComponent<engine::Image>().sprite = "coin";

    SoftwareCanvas canvas(540, 960);
    canvas.Paint(ui.BuildDrawList());

    EXPECT_EQ(canvas.At(270, 480), glm::vec4(26, 26, 77, 255));  // the panel's middle
    EXPECT_EQ(canvas.At(270 - 140, 480 + 150), glm::vec4(255, 0, 0, 255));  // the filled left half of the bar
    EXPECT_EQ(canvas.At(270 + 140, 480 + 150), glm::vec4(26, 26, 77, 255));  // the empty right half
    // The button is green, and its caption is drawn over it in white somewhere along its middle.
    EXPECT_EQ(canvas.At(270 - 95, 480 - 150 + 25), glm::vec4(0, 204, 0, 255));
    bool white = false;
    for (int x = 270 - 60; x < 270 + 60; ++x) white = white || canvas.At(x, 480 - 150) == glm::vec4(255, 255, 255, 255);
    EXPECT_TRUE(white);
    // The coin sprite is upright: its gold face at the centre, transparent corners.
    const glm::vec4 centre = canvas.At(270 + 150, 480 + 200);
    EXPECT_GT(centre.r, 150);
    EXPECT_GT(centre.g, 100);
    EXPECT_LT(centre.b, 100);
    EXPECT_EQ(canvas.At(270 + 150 - 24, 480 + 200 + 24), glm::vec4(26, 26, 77, 255));
}

}  // namespace
