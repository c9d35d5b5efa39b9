/*
 * Checks how materials are shared, copied and animated on mesh renderers, and how the parser turns
 * JSON into a material or a located error. The fixture's tests build box renderers around one
 * shared red material: GetSharedMaterial() reaches the common object, GetMaterial() gives the
 * renderer its own copy, and GetDrawnMaterial() tells which one is in use. The dump and tween
 * tests observe that same choice from outside the renderer. The parser tests work on a bare
 * Material, with a LoadSite holding the error text.
 */
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/render/MaterialParser.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderTweens.h"
#include "engine/sim/StateDump.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Json;
using engine::Material;
using engine::MeshRenderer;

class MaterialTest : public testing_support::EngineTest {
protected:
    // Each call makes a new object, so two calls with one material give two renderers that share
    // it. Tests hold the first reference while making the second, so adding a renderer must not
    // move earlier ones.
    MeshRenderer& Renderer(const std::shared_ptr<Material>& material) {
        auto& renderer = Create("Renderer").AddComponent<MeshRenderer>();
        renderer.SetMesh(engine::MakePrimitive("Box"));
        renderer.SetSharedMaterial(material);
        return renderer;
    }
    // The lambda runs as the fixture is constructed. GoogleTest builds a new fixture for each
    // test, so a test may change this material without affecting the next.
    std::shared_ptr<Material> red = [] {
        auto material = std::make_shared<Material>();
        material->name = "Red";
        material->SetColor(Color::Red());
        return material;
    }();
};

TEST_F(MaterialTest, WritingThroughOneRendererChangesOnlyThatRenderer) {
    MeshRenderer& first = Renderer(red);
    MeshRenderer& second = Renderer(red);
    EXPECT_FALSE(first.HasOwnMaterial());
    EXPECT_EQ(first.GetDrawnMaterial(), red.get()) << "until a write, renderers draw the shared material";

    first.GetMaterial().SetColor(Color::White());
    first.GetMaterial().SetFloat("_ScrollX", 0.5f);

    EXPECT_TRUE(first.HasOwnMaterial());
    EXPECT_EQ(first.GetDrawnMaterial(), &first.GetMaterial()) << "the copy is made once, then reused";
    EXPECT_EQ(first.GetDrawnMaterial()->GetColor(), Color::White());
    EXPECT_EQ(red->GetColor(), Color::Red());
    EXPECT_EQ(second.GetDrawnMaterial(), red.get());
    // An unset float reads as 0, so 0 here shows that the 0.5 went into the copy and not into the
    // shared material.
    EXPECT_EQ(red->GetFloat("_ScrollX"), 0.0f);
}

TEST_F(MaterialTest, WritingTheSharedMaterialReachesEveryRendererWithoutACopy) {
    MeshRenderer& first = Renderer(red);
    MeshRenderer& second = Renderer(red);
    first.GetSharedMaterial()->SetColor(Color::Black());
    EXPECT_EQ(second.GetDrawnMaterial()->GetColor(), Color::Black());
    EXPECT_FALSE(first.HasOwnMaterial());
}

TEST_F(MaterialTest, TheCopyStartsFromTheSharedMaterialAndANewSharedOneDropsIt) {
    red->SetTexture(Material::kMainTexture, "Checker");
    red->SetTextureScale(Material::kMainTexture, {4, 2});
    MeshRenderer& renderer = Renderer(red);
    // The copy takes its values at this first call, so the texture and scale are set on the shared
    // material beforehand. SetSharedMaterial() below drops the copy, after which this reference
    // must not be used.
    Material& own = renderer.GetMaterial();
    EXPECT_EQ(own.GetColor(), Color::Red());
    EXPECT_EQ(own.GetTextureSlot().texture, "Checker");
    EXPECT_EQ(own.GetTextureScale(), glm::vec2(4, 2));

    auto blue = std::make_shared<Material>();
    renderer.SetSharedMaterial(blue);
    EXPECT_FALSE(renderer.HasOwnMaterial());
    EXPECT_EQ(renderer.GetDrawnMaterial(), blue.get());
}

// A dump shows the colour on screen: the renderer's own copy once it has one, else the shared one.
TEST_F(MaterialTest, ADumpShowsTheColourDrawn) {
    engine::RegisterRenderTypes();
    Create("Bare").AddComponent<MeshRenderer>();
    Renderer(red);
    Renderer(red).GetMaterial().SetColor(Color::Black());
    std::vector<Json> colours;
    const Json dump = engine::StateDump::Capture("now");
    // Relies on objects being dumped in creation order with the renderer as first component: no
    // material gives null, then comes the shared red, then the third renderer's own black.
    for (const Json& object : dump["objects"])
        colours.push_back(object["components"][0]["state"]["color"]);
    EXPECT_EQ(colours, (std::vector<Json>{nullptr, Json::array({1, 0, 0, 1}), Json::array({0, 0, 0, 1})}));
}

// A flash outlives nothing: a material set on the renderer mid-flash is the one that goes on flashing.
TEST_F(MaterialTest, AColourTweenColoursTheRenderersOwnCopyEvenWhenItsMaterialChangesMidWay) {
    engine.AddSystem<engine::TweenSystem>();
    MeshRenderer& renderer = Renderer(red);
    // Red falls linearly from 1 to 0 over one second, so after 0.5 s it is near 0.5; the tolerance
    // of 0.05 leaves room for whole frames.
    engine::TweenMaterialColor(renderer, Color::Black(), 1.0f).SetEase(engine::Ease::Linear);
    engine.RunFor(0.5);
    EXPECT_NEAR(renderer.GetDrawnMaterial()->GetColor().r, 0.5f, 0.05f);
    EXPECT_EQ(red->GetColor(), Color::Red()) << "the shared material is left alone";

    auto blue = std::make_shared<Material>();
    const Color kBlue{0, 0, 1, 1};
    blue->SetColor(kBlue);
    renderer.SetSharedMaterial(blue);  // drops the copy the tween was writing
    // Brings the total to 1.1 s, past the tween's end, so the colour can be compared exactly.
    engine.RunFor(0.6);
    EXPECT_EQ(renderer.GetDrawnMaterial()->GetColor(), Color::Black());
    EXPECT_EQ(blue->GetColor(), kBlue);
}

TEST(MaterialProperties, UnsetPropertiesReadAsNeutralValues) {
    const Material material;
    EXPECT_EQ(material.GetColor(), Color::White());
    EXPECT_EQ(material.GetFloat("_ScrollY"), 0.0f);
    EXPECT_EQ(material.GetTextureScale("_DetailTex"), glm::vec2(1.0f));
    EXPECT_EQ(material.GetTextureOffset(), glm::vec2(0.0f));
    EXPECT_TRUE(material.GetTextureSlot().texture.empty());
}

// The parser reads shader names through the enums the render module registers at start-up.
TEST(MaterialParser, ReadsShaderColoursFloatsAndTextureSlots) {
    engine::RegisterRenderTypes();
    Material material;
    // The JSON below has no name, so the one set here has to survive the parse.
    material.name = "Fire";
    engine::LoadSite site = engine::LoadSite::InMemory();
    const bool read = engine::ParseMaterial(engine::Json::parse(R"({
        "shader": "Additive",
        "colors": {"Color": "#FF8000", "_EmissionColor": [0.5, 0.25, 0]},
        "floats": {"_ScrollY": 1.5},
        "textures": {"_MainTex": {"texture": "Dot", "scale": [2, 3], "offset": [0.5, 0]}, "_Detail": "Noise"}
    })"), engine::Json::json_pointer(), site, material);
    ASSERT_TRUE(read) << site.Error();
    EXPECT_EQ(material.name, "Fire");
    EXPECT_EQ(material.shader, engine::MaterialShader::Additive);
    // Hex 80 is 128, so #FF8000 has a green of 128 / 255, about 0.502.
    EXPECT_NEAR(material.GetColor().g, 128.0f / 255.0f, 1e-3f);
    // Three numbers are enough for a colour; alpha is then filled in as 1.
    EXPECT_EQ(material.GetColor("_EmissionColor"), (Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(material.GetFloat("_ScrollY"), 1.5f);
    EXPECT_EQ(material.GetTextureScale(), glm::vec2(2, 3));
    EXPECT_EQ(material.GetTextureOffset(), glm::vec2(0.5f, 0));
    EXPECT_EQ(material.GetTextureSlot("_Detail").texture, "Noise");
}

// One faulty input and the text its error must contain. The name becomes part of the test's name,
// so it has to be unique and made of letters and digits.
struct BadMaterial {
    const char* name;
    const char* json;
    const char* fault;
};
// GoogleTest finds this through the argument's type, so it has to stay in the struct's namespace.
void PrintTo(const BadMaterial& bad, std::ostream* out) { *out << bad.name; }

class MaterialParserFaults : public testing::TestWithParam<BadMaterial> {
protected:
    MaterialParserFaults() { engine::RegisterRenderTypes(); }
};

TEST_P(MaterialParserFaults, NameThePlaceAndLeaveTheMaterialAlone) {
    Material material;
    // Red differs from the white that an unset material reads as, so a failed parse that reset the
    // material would show.
    material.SetColor(Color::Red());
    engine::LoadSite site = engine::LoadSite::InMemory();
    const bool read = engine::ParseMaterial(engine::Json::parse(GetParam().json), engine::Json::json_pointer(), site, material);
    ASSERT_FALSE(read);
    // A substring match lets the message run on, as the list of shader names may after "Unlit".
    EXPECT_NE(site.Error().find(GetParam().fault), std::string::npos) << site.Error();
    EXPECT_EQ(material.GetColor(), Color::Red());
}

// Each expected fault starts with the JSON pointer of the offending value, "/" being the root. A
// missing texture name is reported at its slot, while a bad scale is reported at the scale itself:
// a single 2 is not spread over both axes.
INSTANTIATE_TEST_SUITE_P(
    Files, MaterialParserFaults,
    testing::Values(BadMaterial{"NotAnObject", "[1]", "/: expected an object"},
                    BadMaterial{"UnknownShader", R"({"shader": "Glossy"})", "/shader: expected one of: Lit, Unlit"},
                    BadMaterial{"UnknownKey", R"({"colour": {}})", "/colour: unknown key 'colour'"},
                    BadMaterial{"BadColour", R"({"colors": {"Color": "red"}})", "/colors/Color: expected a colour"},
                    BadMaterial{"BadFloat", R"({"floats": {"_ScrollX": "fast"}})", "/floats/_ScrollX: expected a number"},
                    BadMaterial{"TextureWithoutName", R"({"textures": {"_MainTex": {"scale": [1, 1]}}})", "/textures/_MainTex: expected a texture name"},
                    BadMaterial{"BadScale", R"({"textures": {"_MainTex": {"texture": "Dot", "scale": 2}}})", "/textures/_MainTex/scale: expected an array of 2 numbers"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
