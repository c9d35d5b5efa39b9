/*
 * Loads a whole HUD from a scene file and clicks through it, to show that controls call the
 * methods the data names. The fixture registers the receiver type and sets up the loader, the test
 * loads scene 0 and steps the engine, and scripted pointer events then drive the controls. The
 * last test reads a single inline object without the loader, to check how a bad binding is
 * reported.
 */
#include "UiFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonSceneLoader.h"
#include "engine/assets/LoadSite.h"
#include "engine/assets/ObjectPath.h"
#include "engine/assets/SceneReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Json;

class UiSceneReceiver : public engine::Behaviour {
public:
    static void Reflect(engine::Type<UiSceneReceiver>& type) {
        // These strings are the names that scene data can use. `slowmo` is not reflected, so here
        // it shows that the method was really called.
        type.Method("Count", &UiSceneReceiver::Count)
            .Method("Slowmo", &UiSceneReceiver::Slowmo)
            .Field("clicks", &UiSceneReceiver::clicks);
    }
    void Count() { ++clicks; }
    void Slowmo(bool on) { slowmo = on; }

    int clicks = 0;
    bool slowmo = false;
};

// A HUD built from scene data: a toggle, a button with a caption, the frame-rate overlay.
class UiSceneDataTest : public UiTest {
protected:
    UiSceneDataTest() {
        // Must come before the scene loads, so that data naming this type can find it.
        engine::TypeRegistry::Instance().Register<UiSceneReceiver>("UiSceneReceiver");
        auto loader = std::make_shared<engine::JsonSceneLoader>(assets);
        // The scene lies outside the assets root, so it is added by its own path. Its index 0
        // matches the entry in the build list.
        loader->AddExternalScene(0, HORDE_SOURCE_DIR "/tests/engine/ui/data/ui_scene.json");
        engine.Scenes().SetBuildList({{0, "Hud", ""}});
        engine.Scenes().SetLoader(loader);
    }

    engine::GameObject& At(const std::string& path) const {
        auto found = engine::ObjectPath::Find(engine::ActiveScene(), path);
        EXPECT_EQ(found.size(), 1u) << path;
        // With no match, at(0) throws and ends the test instead of giving a reference to nothing.
        return *found.at(0);
    }

    // Hides the `assets` member of UiTest: within this class and its tests the name means this
    // database.
    std::shared_ptr<engine::AssetDatabase> assets = std::make_shared<engine::AssetDatabase>(HORDE_SOURCE_DIR "/assets");
};

TEST_F(UiSceneDataTest, ControlsCallTheMethodsTheDataNames) {
    engine.Scenes().LoadScene(0);
    engine.Step();
    ASSERT_EQ(engine::ActiveScene().GetName(), "Hud") << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().front());
    auto& receiver = *At("/Manager").GetComponent<UiSceneReceiver>();
    auto& toggle = *At("/Hud/Slowmo").GetComponent<engine::Toggle>();
    EXPECT_FALSE(At("/Hud/Slowmo/Check").IsActiveSelf());

    // Press and release both arrive before one Step, so a whole click must register within a
    // single frame. (540, 960) is the centre of the 1080 by 1920 screen.
    pointer.SetPointer(true, {540, 960});
    pointer.SetPointer(false, {540, 960});  // on the caption, over the button
    engine.Step();
    pointer.SetPointer(true, {100, 60});
    pointer.SetPointer(false, {100, 60});
    engine.Step();

    EXPECT_EQ(receiver.clicks, 1);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(receiver.slowmo);
    EXPECT_TRUE(At("/Hud/Slowmo/Check").IsActiveSelf());
    // One frame at 60 per second is 1000 / 60 = 16.7 ms.
    EXPECT_EQ(At("/Hud/Fps").GetComponent<engine::Label>()->text, "16.7 ms / 60 fps");
    EXPECT_EQ(ui.BuildDrawList().size(), 5u);  // toggle, check, button, caption, fps label
    // The streamed message is evaluated only on failure, when the log has a front line to show.
    EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front();
}

TEST_F(UiSceneDataTest, ABadBindingNamesTheFileAndThePlace) {
    // The method is the number 3 where a name is expected.
    const Json document = Json::parse(R"({"objects": [{"name": "Next", "components": [
        {"type": "Button", "fields": {"onClick": [{"target": "/Manager", "method": 3}]}}]}]})");
    engine::Scene scene("inline");
    engine::LoadSite site(*assets, "hud.json");
    engine::SceneReader reader(scene, site);
    // The pointer tells the reader where this object sits in the document.
    reader.ReadObject(document["objects"][0], Json::json_pointer("/objects/0"), nullptr);
    ASSERT_TRUE(site.Failed());
    EXPECT_NE(site.Error().find("hud.json"), std::string::npos) << site.Error();
    EXPECT_NE(site.Error().find("onClick"), std::string::npos) << site.Error();
    EXPECT_NE(site.Error().find("method: expected a method name"), std::string::npos) << site.Error();
}

}  // namespace
