/*
 * Tests storing a cut navigation mesh as bytes and using it again in place of cutting. A
 * fingerprint of the geometry and settings goes into the bake, and reading compares it with that
 * of the present scene, so an outdated bake is refused. The first tests work on a small street in
 * memory: the round trip, what changes the fingerprint and how damage is told. The level tests put
 * a bake beside a scene in a temporary assets folder and check that loading takes it up, or warns
 * and cuts the mesh during play.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::NavBake;
using engine::NavGeometry;
using engine::NavMesh;
using glm::vec3;

// A street long enough for several tiles, with a parked car on it.
NavGeometry Street(vec3 carAt = {2, 0.75f, 30}) {
    NavGeometry geometry;
    const glm::mat4 identity(1.0f);
    geometry.AddBox(identity, {0, -0.1f, 0}, {10, 0.2f, 120}, true);
    // The car's box is 1.5 high around y = 0.75, so it stands on the street's top at y = 0. It
    // blocks x from 1 to 3 and z from 27.75 to 32.25.
    geometry.AddBox(identity, carAt, {2, 1.5f, 4.5f}, false);
    return geometry;
}

// The expectation turns a failed cut into a test failure with the fault's text. The caller owns
// the mesh.
std::unique_ptr<NavMesh> Cut(const NavGeometry& geometry, const engine::NavSettings& settings = {}) {
    std::unique_ptr<NavMesh> mesh;
    EXPECT_EQ(NavMesh::Build(geometry, settings, mesh), std::nullopt);
    return mesh;
}

TEST(NavBakeTest, ReadBackItIsTheMeshThatWasCutToTheByte) {
    const NavGeometry geometry = Street();
    const std::uint64_t fingerprint = NavBake::Fingerprint(geometry, {});
    const std::unique_ptr<NavMesh> cut = Cut(geometry);
    const std::string bytes = NavBake::Write(*cut, fingerprint);
    std::unique_ptr<NavMesh> read;
    ASSERT_EQ(NavBake::Read(bytes, fingerprint, read), std::nullopt);
    EXPECT_TRUE(read->Complete());
    EXPECT_EQ(read->PolygonCount(), cut->PolygonCount());
    // The same tiles in the same slots, linked alike: agents walk the same polygons by the same references.
    EXPECT_EQ(NavBake::Write(*read, fingerprint), bytes);
    // One point near each end of the street and one beside the car, so that the lookup is tried in
    // different tiles.
    for (const vec3 point : {vec3(0, 0, -55), vec3(-3, 0, 30), vec3(4, 0, 58)}) {
        const auto there = read->Nearest(point, {1, 2, 1});
        ASSERT_TRUE(there.has_value());
        // The polygon references must be equal, not just the places, because they hold the tile's
        // slot.
        EXPECT_EQ(there->polygon, cut->Nearest(point, {1, 2, 1})->polygon);
    }
}

struct FingerprintCase {
    const char* change;
    vec3 carAt;
    float cellSize;
    bool same;
    friend void PrintTo(const FingerprintCase& c, std::ostream* out) { *out << c.change; }
};

class NavBakeFingerprint : public ::testing::TestWithParam<FingerprintCase> {};

TEST_P(NavBakeFingerprint, FollowsWhatShapesTheMesh) {
    engine::NavSettings changed;
    changed.cellSize = GetParam().cellSize;
    // The right side is the unchanged street with default settings, so each case tells whether its
    // one change shows in the fingerprint.
    const bool same = NavBake::Fingerprint(Street(GetParam().carAt), changed) == NavBake::Fingerprint(Street(), {});
    EXPECT_EQ(same, GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Table, NavBakeFingerprint,
                         ::testing::Values(FingerprintCase{"nothing", {2, 0.75f, 30}, 0.2f, true},
                                           FingerprintCase{"the car by a hundredth of a millimetre", {2.00001f, 0.75f, 30}, 0.2f, true},
                                           FingerprintCase{"the car by a centimetre", {2.01f, 0.75f, 30}, 0.2f, false},
                                           FingerprintCase{"the cell size", {2, 0.75f, 30}, 0.25f, false}));

struct DamageCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing. Each
    // changes the bytes in place.
    void (*damage)(std::string& bytes);
    const char* fault;
    friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

class NavBakeDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(NavBakeDamage, IsRefusedWithTheReason) {
    const NavGeometry geometry = Street();
    std::string bytes = NavBake::Write(*Cut(geometry), NavBake::Fingerprint(geometry, {}));
    GetParam().damage(bytes);
    std::unique_ptr<NavMesh> read;
    EXPECT_EQ(NavBake::Read(bytes, NavBake::Fingerprint(geometry, {}), read), GetParam().fault);
    // A refused bake must leave the caller's pointer empty, so that no half-read mesh can be used.
    EXPECT_EQ(read, nullptr);
}

// The indexes follow the layout of the header: byte 8 belongs to the version and byte 12 to the
// fingerprint, and a change there is told as such rather than as a wrong checksum. Moving header
// fields means moving these numbers. The version case writes 2, so it needs another number once
// the format reaches version 2.
INSTANTIATE_TEST_SUITE_P(
    Table, NavBakeDamage,
    ::testing::Values(
        DamageCase{"JSON", [](std::string& bytes) { bytes = "{}"; }, "not a navigation mesh bake"},
        DamageCase{"its header cut", [](std::string& bytes) { bytes.resize(12); }, "cut short"},
        DamageCase{"another version", [](std::string& bytes) { bytes[8] = 2; },
                   "baked by another version of tools/navbake; bake it again"},
        DamageCase{"a byte changed", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x10; },
                   "damaged (its checksum does not match); bake it again"},
        DamageCase{"its last tile cut", [](std::string& bytes) { bytes.pop_back(); },
                   "damaged (its checksum does not match); bake it again"},
        DamageCase{"another street's", [](std::string& bytes) { bytes[12] ^= 1; },
                   "baked from other surfaces or settings than the scene's; bake it again"}));

// A level loaded the way the game loads one, from an assets folder that may hold its bake.
class NavBakedLevelTest : public testing_support::EngineTest {
protected:
    NavBakedLevelTest() : navigation(engine.AddSystem<engine::NavigationSystem>()) {
        // `folder` is declared first, so it exists by the time the asset database is pointed at
        // it.
        engine::AssetDatabase::Use(std::make_shared<engine::AssetDatabase>(folder.path));
    }
    // The database is shared by the whole program. It is let go here, before `folder` is
    // destroyed, so that no later test reads from that folder.
    ~NavBakedLevelTest() override { engine::AssetDatabase::Use(nullptr); }

    void Load(float length, bool withAgent = false) {
        auto loader = std::make_shared<engine::FunctionSceneLoader>();
        loader->Add("level", [length, withAgent](engine::Scene& scene) {
            auto& floor = scene.CreateObject("floor").AddComponent<engine::NavSurface>();
            floor.size = {20, 0.2f, length};
            floor.GetTransform().SetPosition({0, -0.1f, 0});
            if (withAgent) scene.CreateObject("walker").AddComponent<engine::NavAgent>().radius = 0.4f;
        });
        // The level's file name ties it to its bake: level.json goes with level.navmesh in the
        // assets folder.
        engine.Scenes().SetBuildList({{0, "level", "level.json"}});
        engine.Scenes().SetLoader(loader);
        ASSERT_EQ(engine.LoadSceneNow(0), std::nullopt);
    }
    // Bakes the level as it is loaded now.
    void Bake() {
        // Takes the geometry from the loaded scene, so the fingerprint is made from the same
        // surfaces that a later load will have. Both the cut and the fingerprint use default
        // settings, which must also be the ones the navigation system works with.
        const NavGeometry geometry = engine::NavigationSystem::GeometryOf(engine.ActiveScene());
        TempDirectory::Write(folder / "level.navmesh", NavBake::Write(*Cut(geometry), NavBake::Fingerprint(geometry, {})));
    }

    TempDirectory folder;
    engine::NavigationSystem& navigation;
};

TEST_F(NavBakedLevelTest, ALevelWithABakeThatFitsHasItsWholeMeshAsItLoads) {
    Load(200);
    Bake();
    // The first load was there to have something to bake; this one finds the file.
    Load(200);
    ASSERT_NE(navigation.Mesh(), nullptr);
    // Complete with no frame stepped and no agent in the scene, where a level without a bake would
    // have no mesh yet.
    EXPECT_TRUE(navigation.Mesh()->Complete());
    EXPECT_GT(navigation.Mesh()->PolygonCount(), 0);
    // Covers both loads, so having no bake at all, as in the first, is not worth a warning.
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(NavBakedLevelTest, ABakeThatNoLongerFitsIsToldOnceAndTheLevelCutsItsMeshAsItPlays) {
    Load(20);
    Bake();
    // The bake was made from a floor 20 long and this one is 200, so the fingerprints differ. The
    // agent is needed for the level to start cutting its own mesh.
    Load(200, true);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Lines()[0],
              "warning: level.navmesh: baked from other surfaces or settings than the scene's; bake it again; the level "
              "cuts its mesh as it plays");
    ASSERT_NE(navigation.Mesh(), nullptr);
    // Still being cut right after the load, which shows that the mesh was not taken from the bake.
    EXPECT_FALSE(navigation.Mesh()->Complete());
    engine::NavAgent& walker = *engine::FindObjectOfType<engine::NavAgent>();
    // The goal lies beyond the 20 units of the outdated bake, so getting there in 30 seconds, at
    // about 3 units a second, takes the newly cut mesh.
    walker.SetDestination({0, 0, 90});
    engine.RunFor(30.0);
    EXPECT_NEAR(walker.GetTransform().GetPosition().z, 90.0f, 0.5f);
}

}  // namespace
