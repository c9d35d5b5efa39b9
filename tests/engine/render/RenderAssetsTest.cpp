/*
 * Looks up meshes, materials and textures by name against a temporary assets folder and checks
 * both what is found and how failures are worded. The fixture writes the files and makes the
 * folder's database current; lookups then go either through the codecs, as for scene data, or
 * straight through the Find functions. Both routes share one cache per database, so equal pointers
 * are how the tests prove that a file was not loaded twice. An empty Fault means success
 * throughout.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderAssets.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::Material;
using engine::Mesh;

// A throw-away assets folder with meshes, materials and a texture, good and bad, as the current
// database; beside it, files that the assets root must not reach.
class RenderAssetsTest : public testing::Test {
protected:
    RenderAssetsTest() {
        engine::RegisterRenderTypes();
        for (const char* kind : {"meshes", "materials", "textures"}) fs::create_directories(root / kind);
        Write("meshes/Wedge.json", R"({"positions": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0,1,2]})");
        // One triangle only, so the triangle count tells this file from the built-in box of the
        // same name.
        Write("meshes/Box.json", R"({"positions": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0,1,2]})");
        Write("meshes/Broken.json", R"({"positions": [[0,0,0]], "triangles": [0,0,3]})");
        Write("materials/Rust.json", R"({"colors": {"Color": [0.6, 0.3, 0.1]}})");
        Write("materials/Truncated.json", R"({"colors": )");
        Write("textures/Smudged.png", "not a png");
        TempDirectory::Write(folder / "Outside.json", R"({"colors": {"Color": [1, 0, 0]}})");
        // The link sits inside the root but its target does not, so the name looks harmless and
        // only the resolved path shows that it leaves.
        fs::create_symlink(folder / "Outside.json", root / "materials/Linked.json");
    }
    void Write(const std::string& name, const std::string& text) const { TempDirectory::Write(root / name, text); }

    // The codec is picked by the type of out: a shared pointer to a mesh or to a material turns a
    // JSON name into the loaded asset.
    template <class T>
    engine::Fault Load(const Json& in, T& out) {
        engine::LoadContext context;
        return engine::Codec<T>::Load(in, out, context);
    }

    // The order of these members matters: root is built from folder and assets from root. They are
    // destroyed in reverse, so the database goes before its folder does.
    TempDirectory folder;
    fs::path root = folder / "assets";
    probe::CurrentAssets assets{root};
};

TEST_F(RenderAssetsTest, NamesResolveToPrimitivesFirstAndFilesReadOnceAndShared) {
    std::shared_ptr<const Mesh> box, wedge, again;
    ASSERT_FALSE(Load(Json("Box"), box));
    EXPECT_EQ(box->name, "Box");
    EXPECT_GT(box->TriangleCount(), 1) << "the built-in box, not meshes/Box.json";
    ASSERT_FALSE(Load(Json("Wedge"), wedge));
    EXPECT_EQ(wedge->name, "Wedge");
    EXPECT_EQ(wedge->TriangleCount(), 1);
    ASSERT_FALSE(Load(Json("Wedge"), again));
    // This compares pointers: the second lookup must give the same object, not an equal one.
    EXPECT_EQ(again, wedge);
    EXPECT_TRUE(assets->IsCached(typeid(Mesh), "Wedge"));

    std::shared_ptr<Material> rust, shared;
    ASSERT_FALSE(Load(Json("Rust"), rust));
    // A direct lookup after the codec has to hit the same cache entry.
    ASSERT_FALSE(engine::FindMaterial("Rust", shared));
    EXPECT_EQ(shared, rust) << "one material, shared by every user";
    EXPECT_EQ(rust->name, "Rust");
    // A material is saved as its name, not its contents, so a saved scene refers back to the file.
    EXPECT_EQ(engine::Codec<std::shared_ptr<Material>>::Save(rust, {}), Json("Rust"));

    // It starts out holding a mesh, so the test shows that null clears the reference and does not
    // just leave it alone.
    std::shared_ptr<const Mesh> none = box;
    ASSERT_FALSE(Load(Json(nullptr), none));
    EXPECT_FALSE(none);
}

// One failing lookup. The label names the test case, while kind picks the lookup and also begins
// the expected message.
struct BadName {
    const char* label;
    const char* kind;  // mesh, material or texture
    const char* name;
    const char* fault;  // how the fault line starts; {root} stands for the assets root
};
void PrintTo(const BadName& c, std::ostream* out) { *out << c.label; }

class BadRenderAssetTest : public RenderAssetsTest, public testing::WithParamInterface<BadName> {
protected:
    // The fault of a lookup of the case's kind, which must then find nothing.
    engine::Fault Find() {
        const std::string kind = GetParam().kind, name = GetParam().name;
        engine::Fault fault;
        // Kept apart from the fault, so a lookup that reports an error and still hands out an
        // asset fails too.
        bool found = false;
        if (kind == "mesh") {
            std::shared_ptr<const Mesh> mesh;
            fault = Load(Json(name), mesh);
            found = mesh != nullptr;
        } else if (kind == "material") {
            std::shared_ptr<Material> material;
            fault = Load(Json(name), material);
            found = material != nullptr;
        } else {
            std::shared_ptr<const engine::TextureImage> texture;
            // Textures are looked up directly here, not through a codec.
            fault = engine::FindTexture(name, texture);
            found = texture != nullptr;
        }
        EXPECT_FALSE(found);
        return fault;
    }
};

TEST_P(BadRenderAssetTest, IsOneLineNamingTheAssetAndTheFile) {
    std::string expected = std::string(GetParam().kind) + " '" + GetParam().name + "': " + GetParam().fault;
    // The temporary folder's path is known only at run time, so it is filled in here; 6 is the
    // length of "{root}". Only the first one is replaced, and no case has more.
    if (auto at = expected.find("{root}"); at != std::string::npos) expected.replace(at, 6, root.string());
    const engine::Fault fault = Find();
    ASSERT_TRUE(fault);
    EXPECT_TRUE(fault->starts_with(expected)) << *fault;
}

// The two ways out of the root are caught differently: '../outside' is reported by the name as
// given, the link by the file it stands for. The broken mesh has one position, so its index 3
// fails with "below 1".
INSTANTIATE_TEST_SUITE_P(
    Names, BadRenderAssetTest,
    testing::Values(BadName{"MissingMesh", "mesh", "Missing", "no such asset file: {root}/meshes/Missing.json"},
                    BadName{"BadTriangle", "mesh", "Broken", "{root}/meshes/Broken.json: /triangles/2: expected a vertex index below 1"},
                    BadName{"TruncatedMaterial", "material", "Truncated", "{root}/materials/Truncated.json: parse error at line 1"},
                    BadName{"LinkedMaterial", "material", "Linked", "'materials/Linked.json' leaves the assets root through a link"},
                    BadName{"UpAndOut", "material", "../outside", "'../outside' leaves the assets root"},
                    BadName{"Empty", "mesh", "", "an empty asset name"},
                    BadName{"MissingTexture", "texture", "Nowhere", "no such asset file: {root}/textures/Nowhere.png"},
                    BadName{"DamagedTexture", "texture", "Smudged", "{root}/textures/Smudged.png: cannot read the image"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(RenderAssetsTest, AValueOfTheWrongKindIsRefused) {
    std::shared_ptr<const Mesh> mesh;
    // The codec alone reports no asset kind or name, since a number names nothing.
    EXPECT_EQ(Load(Json(3), mesh), engine::Fault("expected a mesh name or null"));
}

// Names are looked up in whichever database is current, each with a cache of its own.
TEST_F(RenderAssetsTest, TheCurrentDatabaseServesTheNames) {
    std::shared_ptr<Material> here;
    ASSERT_FALSE(engine::FindMaterial("Rust", here));
    TempDirectory other;
    fs::create_directories(other / "materials");
    TempDirectory::Write(other / "materials/Rust.json", R"({"colors": {"Color": [0, 0, 1]}})");
    // From here this second database is the current one, though the first still exists with Rust
    // in its cache.
    probe::CurrentAssets elsewhere{other.path};
    std::shared_ptr<Material> there;
    ASSERT_FALSE(engine::FindMaterial("Rust", there));
    EXPECT_NE(there, here);
    // Blue is 1 in the second file and 0.1 in the first, so the value proves which file was read.
    EXPECT_EQ(there->GetColor().b, 1.0f);
}

}  // namespace
