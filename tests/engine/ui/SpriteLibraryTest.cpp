#include <fstream>

#include <SDL.h>
#include <SDL_image.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "tests/support/TempDirectory.h"

namespace {

class SpriteLibraryTest : public UiTest {
protected:
    SpriteLibraryTest() {
        std::filesystem::create_directories(root / "sprites");
        engine::SpriteLibrary::SetRoot(root);
    }

    // A 3×2 PNG whose top-left pixel is red and the rest transparent.
    void WritePng(const std::string& name) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * 2);
        auto* first = static_cast<Uint8*>(surface->pixels);
        first[0] = 255;
        first[3] = 255;
        IMG_SavePNG(surface, (root / "sprites" / (name + ".png")).c_str());
        SDL_FreeSurface(surface);
    }

    TempDirectory folder;
    std::filesystem::path root = folder.path;
};

TEST_F(SpriteLibraryTest, ImagesDrawTheirSpriteReadOnce) {
    WritePng("coin");
    auto& image = Element("Coin").AddComponent<engine::Image>();
    image.sprite = "coin";

    const auto texture = ui.BuildDrawList().at(0).texture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(texture->rgba[0], 255);
    EXPECT_EQ(texture->rgba[3], 255);
    EXPECT_EQ(texture->rgba[7], 0);
    EXPECT_EQ(ui.BuildDrawList().at(0).texture, texture);
}

struct BadSprite {
    const char* label;
    const char* name;
    const char* fileContents;  // null: no file
    const char* fault;
};
void PrintTo(const BadSprite& c, std::ostream* out) { *out << c.label; }

class BadSpriteTest : public SpriteLibraryTest, public ::testing::WithParamInterface<BadSprite> {};

TEST_P(BadSpriteTest, IsReportedOnceAndDrawsPlain) {
    if (GetParam().fileContents)
        std::ofstream(root / "sprites" / (std::string(GetParam().name) + ".png")) << GetParam().fileContents;
    auto& image = Element("Icon").AddComponent<engine::Image>();
    image.sprite = GetParam().name;

    EXPECT_FALSE(ui.BuildDrawList().at(0).texture);
    ui.BuildDrawList();
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find(GetParam().fault), std::string::npos) << engine::Log::Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Files, BadSpriteTest,
                         ::testing::Values(BadSprite{"Missing", "nothing", nullptr, "sprites/nothing.png: cannot read"},
                                           BadSprite{"Damaged", "broken", "not a png", "sprites/broken.png: cannot read"},
                                           BadSprite{"LeavesTheFolder", "../secret", nullptr, "leaves the sprites folder"}),
                         [](const auto& param) { return std::string(param.param.label); });

}  // namespace
