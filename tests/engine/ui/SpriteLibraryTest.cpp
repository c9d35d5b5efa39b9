/*
 * Follows a sprite name from an Image component to the texture in the draw list. The fixture
 * builds a temporary assets root with a sprites folder and hands that root to `spriteAssets`. Each
 * test puts a picture there, or deliberately does not, names it on an Image and calls
 * BuildDrawList. A readable sprite must give the same texture on every build, while a missing,
 * damaged or out-of-root one must give none and log a single error.
 */
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "tests/support/TempDirectory.h"

namespace {

class SpriteLibraryTest : public UiTest {
protected:
    // Creates the missing parent `assets` along with `sprites`. The members are initialised before
    // this body runs, so `root` is already set.
    SpriteLibraryTest() { std::filesystem::create_directories(root / "sprites"); }

    // A 3×2 PNG whose top-left pixel is red and the rest transparent.
    static void WritePng(const std::filesystem::path& file) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        // The pitch is the byte length of a row, so two rows of it clear the whole surface, alpha
        // included.
        SDL_memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * 2);
        // RGBA32 fixes the byte order as R, G, B, A on any platform, so bytes 0 and 3 are the
        // first pixel's red and alpha.
        auto* first = static_cast<Uint8*>(surface->pixels);
        first[0] = 255;
        first[3] = 255;
        IMG_SavePNG(surface, file.c_str());
        SDL_FreeSurface(surface);
    }

    // Keep this order: `root` is built from `folder` and `spriteAssets` from `root`. Destruction
    // runs in reverse, so the folder goes last.
    TempDirectory folder;
    std::filesystem::path root = folder / "assets";
    probe::CurrentAssets spriteAssets{root};
};

TEST_F(SpriteLibraryTest, ImagesDrawTheirSpriteReadOnce) {
    WritePng(root / "sprites/coin.png");
    auto& image = Element("Coin").AddComponent<engine::Image>();
    image.sprite = "coin";

    const auto texture = ui.BuildDrawList().at(0).texture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(texture->rgba[0], 255);
    EXPECT_EQ(texture->rgba[3], 255);
    // Byte 7 is 1 × 4 + 3, the alpha of the second pixel.
    EXPECT_EQ(texture->rgba[7], 0);
    // Compares the handles, not the pixels.
    EXPECT_EQ(ui.BuildDrawList().at(0).texture, texture);
}

struct BadSprite {
    const char* label;
    const char* name;
    const char* fileContents;  // null: no file
    const char* fault;         // how the line starts after the sprite's name; {root}: the assets root
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadSprite.
void PrintTo(const BadSprite& c, std::ostream* out) { *out << c.label; }

class BadSpriteTest : public SpriteLibraryTest, public ::testing::WithParamInterface<BadSprite> {};

TEST_P(BadSpriteTest, IsReportedOnceNamingTheFileAndDrawsPlain) {
    if (GetParam().fileContents)
        std::ofstream(root / "sprites" / (std::string(GetParam().name) + ".png")) << GetParam().fileContents;
    auto& image = Element("Icon").AddComponent<engine::Image>();
    image.sprite = GetParam().name;

    EXPECT_FALSE(ui.BuildDrawList().at(0).texture);
    // A second build, so that the count of one below shows the fault is not logged again.
    ui.BuildDrawList();
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    std::string fault = GetParam().fault;
    // The root is known only at run time; 6 is the length of "{root}". A fault without the mark
    // stays as it is.
    if (auto at = fault.find("{root}"); at != std::string::npos) fault.replace(at, 6, root.string());
    const std::string& line = engine::Log::Lines()[0];
    EXPECT_TRUE(line.starts_with("error: sprite '" + std::string(GetParam().name) + "': " + fault)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSpriteTest,
    ::testing::Values(BadSprite{"Missing", "nothing", nullptr, "no such asset file: {root}/sprites/nothing.png"},
                      BadSprite{"Damaged", "broken", "not a png", "{root}/sprites/broken.png: cannot read the image"},
                      BadSprite{"LeavesTheFolder", "../secret", nullptr, "'../secret' leaves the assets root"}),
    [](const auto& param) { return std::string(param.param.label); });

// A sprite that is a link to a picture outside the assets root is refused, as any asset is.
TEST_F(SpriteLibraryTest, ALinkOutOfTheAssetsRootIsRefused) {
    // The picture itself is valid and only its place is wrong, so nothing but the link can cause
    // the refusal.
    WritePng(folder / "outside.png");
    std::filesystem::create_symlink(folder / "outside.png", root / "sprites/linked.png");
    auto& image = Element("Icon").AddComponent<engine::Image>();
    image.sprite = "linked";

    EXPECT_FALSE(ui.BuildDrawList().at(0).texture);
    EXPECT_EQ(engine::Log::Lines(),
              std::vector<std::string>{"error: sprite 'linked': 'sprites/linked.png' leaves the assets root through a link"});
}

}  // namespace
