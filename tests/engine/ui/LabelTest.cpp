/*
 * Checks the text bitmap a label renders and the quad that carries it to the screen. Tests change
 * the label, build a draw list, and only then look at the rendered bitmap, so that it reflects the
 * change. Most comparisons are relative, one rendering against another, which keeps them
 * independent of the font's exact glyph sizes.
 */
#include "UiFixture.h"
#include "engine/ui/Label.h"

namespace {

using engine::Label;

class LabelTest : public UiTest {
protected:
    Label& label = Element("Caption", nullptr, {0, 0}, {600, 200}).AddComponent<Label>();

    // Needs a label that draws something: front() on an empty list is undefined, and the
    // expectation above it does not stop the test.
    const engine::DrawItem& DrawOnly() {
        const engine::DrawList& list = ui.BuildDrawList();
        EXPECT_EQ(list.size(), 1u);
        return list.front();
    }

    // Columns of the bitmap with any ink in them, and whether any pixel is mostly red.
    static std::pair<int, bool> Ink(const engine::Bitmap& bitmap) {
        int columns = 0;
        bool red = false;
        for (int x = 0; x < bitmap.width; ++x) {
            bool inked = false;
            for (int y = 0; y < bitmap.height; ++y) {
                const std::uint8_t* p = &bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
                // Alpha above half counts as ink, which leaves out the faint pixels at the edges
                // of glyphs.
                inked = inked || p[3] > 128;
                red = red || (p[3] > 128 && p[0] > 200 && p[1] < 60 && p[2] < 60);
            }
            columns += inked;
        }
        return {columns, red};
    }
};

TEST_F(LabelTest, TagsStyleTheTextAndAreNeverShown) {
    label.text = "KILL";
    DrawOnly();
    auto plain = label.Rendered();
    ASSERT_TRUE(plain);

    label.text = "<color=#ff0000>KILL</color>";
    DrawOnly();
    auto tagged = label.Rendered();
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->width, plain->width);
    EXPECT_EQ(tagged->height, plain->height);
    EXPECT_EQ(Ink(*tagged).first, Ink(*plain).first);
    EXPECT_TRUE(Ink(*tagged).second);
    EXPECT_FALSE(Ink(*plain).second);
    EXPECT_EQ(label.PlainText(), "KILL");

    label.text = "<b>KILL</b>";
    DrawOnly();
    EXPECT_GT(label.Rendered()->width, plain->width);  // bold is wider, and no '<b>' glyphs were drawn
    // Had the tags been drawn, eleven glyphs instead of four would have taken well over twice the
    // width.
    EXPECT_LT(label.Rendered()->width, plain->width * 2);
}

TEST_F(LabelTest, RendersOnceUntilItsLookChanges) {
    label.text = "x2";
    DrawOnly();
    auto first = label.Rendered();
    DrawOnly();
    // The same bitmap must come back, not an equal one rendered again.
    EXPECT_EQ(label.Rendered(), first);

    label.outlineWidth = 2;
    const engine::DrawItem& outlined = DrawOnly();
    EXPECT_NE(label.Rendered(), first);
    EXPECT_EQ(outlined.texture, label.Rendered());
    // The outline adds its 2 pixels on both the left and the right.
    EXPECT_EQ(label.Rendered()->width, first->width + 4);

    SetScreen(540, 960);  // half the pixels per unit: rendered again, smaller
    DrawOnly();
    EXPECT_LT(label.Rendered()->height, first->height);
}

TEST_F(LabelTest, SitsInItsRectangleByAlignmentAndLinesStack) {
    label.text = "one\ntwo";
    label.alignment = engine::TextAnchor::LowerRight;
    const engine::DrawItem item = DrawOnly();
    ASSERT_TRUE(item.texture);
    glm::vec2 max(-1e9f), min(1e9f);
    for (const auto& vertex : item.triangles) {
        max = glm::max(max, vertex.position);
        min = glm::min(min, vertex.position);
    }
    // The 600×200 rectangle is centred on (540, 960), so its lower right corner is (840, 860).
    ExpectNear({max.x, min.y}, {540 + 300, 960 - 100}, "lower right corner of the rectangle");
    // At scale 1 the quad is as tall as the bitmap, one texel to a pixel, so the text is not
    // stretched.
    EXPECT_NEAR(max.y - min.y, static_cast<float>(item.texture->height), 1e-3f);
    EXPECT_GT(item.texture->height, 2 * 36);

    label.text = "";
    EXPECT_TRUE(ui.BuildDrawList().empty());
}

TEST_F(LabelTest, LongTextBreaksBetweenWordsToFitItsRectangle) {
    label.text = "kill two zombies";
    // Wide enough for everything to fit on one line, giving the size the later renderings are
    // measured against.
    label.GetComponent<engine::RectTransform>()->sizeDelta = {10000, 200};
    DrawOnly();
    const auto oneLine = label.Rendered();

    // Bitmap pixels can serve as units here because the scale is 1. At 0.6 of the width the three
    // words need two lines.
    label.GetComponent<engine::RectTransform>()->sizeDelta = {oneLine->width * 0.6f, 200};
    DrawOnly();
    EXPECT_EQ(label.Rendered()->height, 2 * oneLine->height);
    EXPECT_LE(label.Rendered()->width, oneLine->width * 0.6f);

    label.GetComponent<engine::RectTransform>()->sizeDelta = {1, 200};  // a word a line, however narrow
    DrawOnly();
    EXPECT_EQ(label.Rendered()->height, 3 * oneLine->height);

    // Without wrapping, the text keeps its full width although the rectangle is still 1 unit wide.
    label.wordWrap = false;
    DrawOnly();
    EXPECT_EQ(label.Rendered()->width, oneLine->width);
}

}  // namespace
