#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/RenderAssets.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::Material;
using engine::Mesh;

// A throw-away assets folder with a mesh and materials, good and bad.
class RenderAssetsTest : public testing::Test {
protected:
    RenderAssetsTest() {
        fs::create_directories(root / "meshes");
        fs::create_directories(root / "materials");
        Write("meshes/Wedge.json", R"({"positions": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0,1,2]})");
        Write("meshes/Broken.json", R"({"positions": [[0,0,0]], "triangles": [0,0,3]})");
        Write("materials/Rust.json", R"({"colors": {"Color": [0.6, 0.3, 0.1]}})");
        Write("materials/Truncated.json", R"({"colors": )");
        engine::SetRenderAssetRoot(root);
    }
    ~RenderAssetsTest() override {
        engine::SetRenderAssetLookup(nullptr);
        engine::SetRenderAssetRoot(previousRoot);
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

    template <class T>
    engine::Fault Load(const Json& in, T& out) {
        engine::LoadContext context;
        return engine::Codec<T>::Load(in, out, context);
    }

    fs::path previousRoot = engine::RenderAssetRoot();
    fs::path root = fs::temp_directory_path() / ("render-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(RenderAssetsTest, NamesResolveToPrimitivesAndFilesReadOnceAndShared) {
    std::shared_ptr<const Mesh> box, wedge, again;
    ASSERT_FALSE(Load(Json("Box"), box));
    EXPECT_EQ(box->name, "Box");
    ASSERT_FALSE(Load(Json("Wedge"), wedge));
    EXPECT_EQ(wedge->TriangleCount(), 1);
    ASSERT_FALSE(Load(Json("Wedge"), again));
    EXPECT_EQ(again, wedge);

    std::shared_ptr<Material> rust, shared;
    ASSERT_FALSE(Load(Json("Rust"), rust));
    ASSERT_FALSE(engine::FindMaterial("Rust", shared));
    EXPECT_EQ(shared, rust) << "one material, shared by every user";
    EXPECT_EQ(rust->name, "Rust");
    EXPECT_EQ(engine::Codec<std::shared_ptr<Material>>::Save(rust, {}), Json("Rust"));

    std::shared_ptr<const Mesh> none = box;
    ASSERT_FALSE(Load(Json(nullptr), none));
    EXPECT_FALSE(none);
}

TEST_F(RenderAssetsTest, FaultsNameTheAssetTheFileAndThePlace) {
    struct Case {
        const char* name;
        bool mesh;
        std::vector<std::string> parts;
    };
    const std::string folder = root.string();
    for (const Case& bad : {Case{"Missing", true, {"mesh 'Missing'", folder + "/meshes/Missing.json", "no such file"}},
                            Case{"Broken", true, {"mesh 'Broken'", "Broken.json", "triangles[2]"}},
                            Case{"Truncated", false, {"material 'Truncated'", "Truncated.json", "not valid JSON at byte"}},
                            Case{"../outside", false, {"leaves the assets folder"}},
                            Case{"", true, {"an empty name"}}}) {
        engine::Fault fault;
        if (bad.mesh) {
            std::shared_ptr<const Mesh> mesh;
            fault = Load(Json(bad.name), mesh);
            EXPECT_FALSE(mesh);
        } else {
            std::shared_ptr<Material> material;
            fault = Load(Json(bad.name), material);
            EXPECT_FALSE(material);
        }
        ASSERT_TRUE(fault) << bad.name;
        for (const std::string& part : bad.parts) EXPECT_NE(fault->find(part), std::string::npos) << *fault;
    }
    std::shared_ptr<const Mesh> mesh;
    EXPECT_EQ(Load(Json(3), mesh), engine::Fault("expected a mesh name or null"));
}

TEST_F(RenderAssetsTest, AnotherLookupCanTakeOverEveryName) {
    auto made = std::make_shared<Mesh>();
    made->name = "FromDatabase";
    engine::SetRenderAssetLookup([&](const std::type_info& kind, const std::string& name, std::shared_ptr<const void>& out) -> engine::Fault {
        if (kind != typeid(Mesh) || name != "Box") return "not in the database";
        out = made;
        return {};
    });
    std::shared_ptr<const Mesh> mesh;
    ASSERT_FALSE(engine::FindMesh("Box", mesh));
    EXPECT_EQ(mesh, made);
    std::shared_ptr<Material> material;
    EXPECT_EQ(engine::FindMaterial("Rust", material), engine::Fault("material 'Rust': not in the database"));
}

}  // namespace
