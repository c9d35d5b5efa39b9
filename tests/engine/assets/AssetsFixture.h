/*
 * Builds scenes from JSON held in a test and looks up the resulting objects by path. Reading
 * shares one LoadSite between the fixture and the reader, so the first failure ends the loop and
 * its text becomes the result. Each test starts with the probe types registered and the static
 * probe counters at zero.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadSite.h"
#include "engine/assets/ObjectPath.h"
#include "engine/assets/SceneReader.h"
#include "engine/core/Scene.h"
#include "tests/engine/assets/Probe.h"
#include "tests/engine/assets/Scratch.h"
#include "tests/support/EngineFixture.h"

namespace probe {

// An engine, the probe types, and the test project's assets under tests/data/assets.
class AssetsTest : public testing_support::EngineTest {
protected:
    AssetsTest() {
        RegisterProbeTypes();
        Probe::awakenings = 0;
        Probe::total = 0;
    }

    // Reads a scene document into `scene`; the error line, or empty.
    std::string Read(const engine::Json& document, engine::Scene& scene, const std::string& file = "inline.json") {
        engine::LoadSite site(*assets, file);
        engine::SceneReader reader(scene, site);
        const engine::Json& objects = document["objects"];
        for (std::size_t i = 0; i < objects.size() && !site.Failed(); ++i)
            reader.ReadObject(objects[i], engine::Json::json_pointer("/objects") / i, nullptr);
        // References are settled here, after the last object, so a path may name an object further
        // down the document.
        if (!site.Failed()) reader.Finish();
        return site.Error();
    }

    static engine::GameObject& At(const engine::Scene& scene, const std::string& path);

    std::shared_ptr<engine::AssetDatabase> assets =
        std::make_shared<engine::AssetDatabase>(HORDE_SOURCE_DIR "/tests/data/assets");
};

inline engine::GameObject& AssetsTest::At(const engine::Scene& scene, const std::string& path) {
    auto found = engine::ObjectPath::Find(scene, path);
    EXPECT_EQ(found.size(), 1u) << path;
    // The expectation above does not stop the test, so at() throws when nothing matched instead of
    // reading past the end.
    return *found.at(0);
}

}  // namespace probe
