/*
 * Checks which layer pairs collide, both when set in code and when read from a JSON file. The
 * fixture names two layers, writes JSON text into a temporary folder and loads it through the
 * asset database, which hands the content to the matrix. A load returns no fault on success, or a
 * text giving the file, the place in the JSON and the reason. The bad-file cases also check that a
 * failed load leaves the matrix as it was.
 */
#include <fstream>
#include <functional>
#include <ostream>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Layers.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/TempDirectory.h"

namespace physics_test {
namespace {

using engine::LayerCollisionMatrix;
using testing::HasSubstr;

class LayerCollisionMatrixTest : public testing::Test {
protected:
    LayerCollisionMatrixTest() {
        // Pairs in the files are given by name, so these names must be set before a load. Layers 8
        // and 9 are the numbers the tests then ask about.
        engine::Layers::SetName(8, "Bullet");
        engine::Layers::SetName(9, "Ragdoll");
    }
    ~LayerCollisionMatrixTest() override {
        // Names are set through static calls and outlive the fixture, so they are reset here,
        // including those ProjectDataLoads sets, before another test in the same process runs.
        engine::Layers::ResetNames();
    }
    // Cases run as parallel processes, so each writes into its own folder.
    std::string Write(const std::string& text) {
        const auto path = folder / "physics.json";
        TempDirectory::Write(path, text);
        return path.string();
    }
    // Reads the file into the matrix as the game's start-up does.
    static engine::Fault Load(LayerCollisionMatrix& matrix, const std::string& file) {
        // Binding the matrix turns the member function into a plain callback for ReadFile. The
        // callback refers to the caller's matrix, so the load changes that object and not a copy.
        return engine::AssetDatabase::Current().ReadFile(file, std::bind_front(&LayerCollisionMatrix::Read, &matrix));
    }
    TempDirectory folder;
};

TEST_F(LayerCollisionMatrixTest, EveryPairCollidesUntilTold) {
    LayerCollisionMatrix matrix;
    EXPECT_TRUE(matrix.Collides(0, 31));
    // Set as (8, 9) and asked as (9, 8): a pair has no order. A layer's collision with itself is a
    // separate entry and stays on.
    matrix.SetCollides(8, 9, false);
    EXPECT_FALSE(matrix.Collides(9, 8));
    EXPECT_TRUE(matrix.Collides(8, 8));
    // Layers run from 0 to 31. A number outside that range collides with nothing, even though
    // every valid pair starts out colliding.
    EXPECT_FALSE(matrix.Collides(-1, 0));
    EXPECT_FALSE(matrix.Collides(0, 32));
}

TEST_F(LayerCollisionMatrixTest, LoadsIgnoredPairsByLayerName) {
    LayerCollisionMatrix matrix;
    ASSERT_EQ(Load(matrix, Write(R"({"ignoredLayerPairs": [["Bullet", "Ragdoll"], ["Bullet", "Bullet"]]})")), std::nullopt);
    EXPECT_FALSE(matrix.Collides(9, 8));
    EXPECT_FALSE(matrix.Collides(8, 8));
    EXPECT_TRUE(matrix.Collides(9, 9));
    EXPECT_TRUE(matrix.Collides(0, 8));
}

TEST_F(LayerCollisionMatrixTest, ProjectDataLoads) {
    // The project's pairs name the project's layers.
    std::ifstream in(std::string(HORDE_SOURCE_DIR) + "/assets/layers.json");
    const engine::Json layers = engine::Json::parse(in).at("layers");
    // A name's index in the array is its layer number. The names must be in place before
    // physics.json is loaded, or its pairs would be unknown layers.
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) engine::Layers::SetName(layer, layers[layer]);
    LayerCollisionMatrix matrix;
    EXPECT_EQ(Load(matrix, std::string(HORDE_SOURCE_DIR) + "/assets/physics.json"), std::nullopt);
}

struct BadMatrixCase {
    const char* name;
    const char* text;
    const char* fault;  // after the file name
};

void PrintTo(const BadMatrixCase& c, std::ostream* os) { *os << c.name; }

class BadMatrixTest : public LayerCollisionMatrixTest, public testing::WithParamInterface<BadMatrixCase> {};

TEST_P(BadMatrixTest, NamesTheFileThePlaceAndTheFaultAndKeepsTheMatrix) {
    LayerCollisionMatrix matrix;
    // A mark made before the load: if a bad file reset the matrix to its defaults, layers 1 and 2
    // would collide again.
    matrix.SetCollides(1, 2, false);
    const std::string file = Write(GetParam().text);
    const auto fault = Load(matrix, file);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, file + ": " + GetParam().fault);
    EXPECT_FALSE(matrix.Collides(1, 2));
    // In the UnknownLayer case the first pair, 8 with 9, is valid and only the second is bad. This
    // check fails if pairs are applied while the rest of the file is still being read.
    EXPECT_TRUE(matrix.Collides(8, 9));
}

// The place is written as a path with indices from 0: /ignoredLayerPairs/1/1 is the second name of
// the second pair.
INSTANTIATE_TEST_SUITE_P(
    Files, BadMatrixTest,
    testing::Values(BadMatrixCase{"NotJson", "{ignored", "parse error at line 1, column 2: syntax error while parsing object key - invalid literal; last read: '{i'; expected string literal"},
                    BadMatrixCase{"NotAnObject", "[]", "/: expected an object"},
                    BadMatrixCase{"NoPairs", "{}", "/ignoredLayerPairs: missing"},
                    BadMatrixCase{"PairsNotAList", R"({"ignoredLayerPairs": 3})",
                                  "/ignoredLayerPairs: expected an array of layer-name pairs"},
                    BadMatrixCase{"ThreeNames", R"({"ignoredLayerPairs": [["Bullet", "Ragdoll", "Bullet"]]})",
                                  "/ignoredLayerPairs/0: expected two layer names"},
                    BadMatrixCase{"UnknownLayer", R"({"ignoredLayerPairs": [["Bullet", "Ragdoll"], ["Bullet", "Ghost"]]})",
                                  "/ignoredLayerPairs/1/1: unknown layer \"Ghost\""},
                    BadMatrixCase{"NumberForName", R"({"ignoredLayerPairs": [[8, "Ragdoll"]]})",
                                  "/ignoredLayerPairs/0/0: unknown layer 8"}),
    CaseName<BadMatrixCase>);

TEST_F(LayerCollisionMatrixTest, MissingFileIsAFault) {
    LayerCollisionMatrix matrix;
    // An empty string stands in when there is no fault, so an unexpected success fails the match
    // instead of reading an empty optional.
    EXPECT_THAT(Load(matrix, "/nonexistent/physics.json").value_or(""), HasSubstr("/nonexistent/physics.json: cannot be read"));
}

}  // namespace
}  // namespace physics_test
