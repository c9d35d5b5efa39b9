/*
 * Loads small made-up asset kinds from files in a scratch folder, to check how the database finds,
 * reads, caches and refuses assets. A kind ties a type to a folder, an extension and a loader,
 * which gets either parsed JSON or the file's path. A load reports its fault as text, or nullopt
 * on success, and the tests compare that text in full.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/assets/AssetsFixture.h"

namespace probe {
namespace {

// A kind another module could add: a palette of named colours.
struct Palette {
    std::vector<engine::Color> colours;
};

// Stops at the first entry that is no colour and returns null, so a half-filled palette never gets
// out. An empty array gives an empty palette.
std::shared_ptr<const Palette> LoadPalette(const engine::Json& document, engine::LoadSite& site) {
    auto palette = std::make_shared<Palette>();
    engine::LoadContext context;
    for (std::size_t i = 0; i < document.size(); ++i) {
        engine::Color colour;
        if (auto fault = engine::Codec<engine::Color>::Load(document[i], colour, context)) {
            // The index becomes the pointer in the message: a bad second entry is reported at
            // "/1".
            site.Fail(engine::Json::json_pointer() / i, *fault);
            return nullptr;
        }
        palette->colours.push_back(colour);
    }
    return palette;
}

// A kind read from a file that is no JSON: a note of plain text, which must not be empty.
struct Note {
    std::string text;
};

std::shared_ptr<const Note> ReadNote(const std::filesystem::path& file, engine::LoadSite& site) {
    std::ifstream in(file);
    auto note = std::make_shared<Note>();
    // Reads the first line only. A file that cannot be opened leaves the text empty too, and so
    // ends in the same fault.
    std::getline(in, note->text);
    if (note->text.empty()) site.Fail("an empty note");
    return site.Failed() ? nullptr : note;
}

class AssetDatabaseTest : public AssetsTest {
protected:
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a test loads them. In warm.pal the two colours use the two notations; in
    // bad.pal the second entry is wrong.
    AssetDatabaseTest() {
        std::filesystem::create_directories(root + "/palettes");
        std::ofstream(root + "/palettes/warm.pal") << R"(["#FF0000", [1, 0.5, 0]])";
        std::ofstream(root + "/palettes/bad.pal") << R"(["#FF0000", "pink"])";
        database.RegisterKind<Palette>("palettes", ".pal", &LoadPalette);
    }

    // Has to be declared before the database, which is built from it.
    const std::string root = Scratch("palette_project");
    engine::AssetDatabase database{root};
};

TEST_F(AssetDatabaseTest, AKindOfAnotherModuleLoadsOnceAndIsShared) {
    std::shared_ptr<const Palette> first, second;
    ASSERT_EQ(database.Load("warm", first), std::nullopt);
    EXPECT_EQ(first->colours.size(), 2u);
    EXPECT_TRUE(database.IsCached(typeid(Palette), "warm"));
    ASSERT_EQ(database.Load("warm", second), std::nullopt);
    // Compares pointers, not contents: the second load must hand out the very same object.
    EXPECT_EQ(second, first);
}

TEST_F(AssetDatabaseTest, ALoaderFaultNamesTheFileAndThePlaceAndIsNotCached) {
    std::shared_ptr<const Palette> bad;
    EXPECT_EQ(database.Load("bad", bad), root + "/palettes/bad.pal: /1: expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
    EXPECT_EQ(bad, nullptr);
    // A failed load leaves nothing behind under its name.
    EXPECT_FALSE(database.IsCached(typeid(Palette), "bad"));
}

TEST_F(AssetDatabaseTest, AFileKindReadsItsOwnFileWithTheSameChecksAndCache) {
    std::filesystem::create_directories(root + "/notes");
    std::ofstream(root + "/notes/todo.txt") << "feed the zombies\n";
    std::ofstream(root + "/notes/blank.txt") << "\n";
    std::ofstream(Scratch("secret.txt")) << "outside\n";
    // The name "secret" is plain and lies in the notes folder; only following the link shows that
    // the file is outside the root.
    std::filesystem::create_symlink(Scratch("secret.txt"), root + "/notes/secret.txt");
    database.RegisterFileKind<Note>("notes", ".txt", &ReadNote);

    std::shared_ptr<const Note> todo, again, refused;
    ASSERT_EQ(database.Load("todo", todo), std::nullopt);
    EXPECT_EQ(todo->text, "feed the zombies");
    ASSERT_EQ(database.Load("todo", again), std::nullopt);
    EXPECT_EQ(again, todo);
    EXPECT_EQ(database.Load("blank", refused), root + "/notes/blank.txt: an empty note");
    EXPECT_EQ(database.Load("secret", refused), "'notes/secret.txt' leaves the assets root through a link");
    // Refused for its dots, although from the notes folder this path would lead back to a file
    // that exists.
    EXPECT_EQ(database.Load("../notes/todo", refused), "'../notes/todo' leaves the assets root");
    EXPECT_EQ(refused, nullptr);
}

// Names met at run time go to the database in use; with none in use, to one at the default root.
TEST_F(AssetDatabaseTest, TheCurrentDatabaseIsTheOneInUse) {
    auto mine = std::make_shared<engine::AssetDatabase>(root);
    engine::AssetDatabase::Use(mine);
    EXPECT_EQ(&engine::AssetDatabase::Current(), mine.get());
    // Also keeps this test's database from staying in use for later tests. The local pointer still
    // holds it, so no other database can have its address in the next check.
    engine::AssetDatabase::Use(nullptr);
    EXPECT_NE(&engine::AssetDatabase::Current(), mine.get());
    EXPECT_EQ(engine::AssetDatabase::Current().Root(), engine::AssetDatabase::DefaultRoot());
}

// The fixture registers only Palette, and the type asked for is what decides.
TEST_F(AssetDatabaseTest, KindsThatNobodyRegisteredAreRefused) {
    std::shared_ptr<const Probe> probe;
    EXPECT_EQ(database.Load("x", probe), "no asset kind is registered for 'x'");
}

TEST_F(AssetDatabaseTest, PathsAreCheckedBeforeAnyFileIsOpened) {
    std::filesystem::path out;
    // The first five are refused by the look of the name alone; the last is well formed and fails
    // because the file is not there.
    const std::pair<std::string, std::string> refused[] = {
        {"", "an empty asset name"},
        {"palettes/../../x", "'palettes/../../x' leaves the assets root"},
        {"./palettes/warm.pal", "'./palettes/warm.pal' is not a plain path"},
        {"/etc/hosts", "'/etc/hosts' is not a relative path: assets are named from the assets root"},
        {"palettes\\warm.pal", "'palettes\\warm.pal' is not a relative path: assets are named from the assets root"},
        {"palettes/cold.pal", "no such asset file: " + root + "/palettes/cold.pal"},
    };
    for (const auto& [path, fault] : refused) EXPECT_EQ(database.Resolve(path, out), fault) << path;
    EXPECT_EQ(database.Resolve("palettes/warm.pal", out), std::nullopt);
    // Resolve takes the path with folder and extension, where Load takes the bare name and adds
    // both from the kind.
    EXPECT_EQ(out, std::filesystem::path(root) / "palettes/warm.pal");
}

}  // namespace
}  // namespace probe
