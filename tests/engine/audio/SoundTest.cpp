/*
 * Follows a sound from its name to a request at the backend: Sound::Find loads it from the current
 * asset database, and SoundEffect and SoundLoop play it through the current Audio. The fixture
 * points the database at the game's own assets, and tests of bad files switch it to a temporary
 * folder with UseAssets(). What was heard is read from the silent backend's requests, and what
 * went wrong from the returned fault or the log. Database, backend, store and log are all global,
 * so the fixture sets them up again for each test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundEffect.h"
#include "engine/audio/SoundLoop.h"
#include "engine/core/Log.h"
#include "engine/services/FileKeyValueStore.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Audio;

// Sounds looked up by name in an asset database, heard by a silent backend that records them.
class SoundTest : public testing::Test {
protected:
    // The log is emptied because tests here count its lines, and the store is in place before the
    // backend, which reads its settings when made.
    SoundTest() {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::KeyValueStore::Use(std::make_unique<engine::FileKeyValueStore>(folder / "store.json"));
        Audio::Use(std::make_unique<engine::SilentAudio>());
        UseAssets(HORDE_SOURCE_DIR "/assets");
    }
    // Takes the global database away again, so that a later test in the process does not go on
    // using this one's assets.
    ~SoundTest() override { engine::AssetDatabase::Use(nullptr); }

    // Puts a whole new database in place instead of changing the root of the old one, so a test
    // starts with none of the earlier one's state.
    static void UseAssets(const std::filesystem::path& root) {
        engine::AssetDatabase::Use(std::make_shared<engine::AssetDatabase>(root));
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const engine::SoundRequest& request : Audio::Current().Requests()) names.push_back(request.name);
        return names;
    }

    TempDirectory folder;
};

// The synthesised set, as scripts/make-sounds and make-music write it: each decodes, and lasts what it should.
TEST_F(SoundTest, EverySoundOfTheGameLoadsWithItsLength) {
    // The music's lengths work out to 10, 15, 12 and about 6.667 s. The leading 60.0 keeps the
    // division in floating point; with whole numbers 60 / 96 would be 0.
    const std::vector<std::pair<std::string, double>> sounds = {
        {"shot", 0.45},   {"reload", 0.55},  {"hit", 0.32},    {"headshot", 0.45}, {"explosion", 2.2},
        {"bottle", 0.8},  {"groan1", 1.3},   {"groan2", 1.1},  {"groan3", 1.5},    {"engine", 2.0},
        {"heli", 1.0},    {"stomp", 0.7},    {"win", 1.35},    {"fail", 1.6},      {"click", 0.06},
        // IMA ADPCM, each to its last sample though its last block is filled up
        {"music_menu", 60.0 / 96 * 16}, {"music_street", 60.0 / 128 * 32}, {"music_sniper", 60.0 / 80 * 16},
        {"music_boss", 60.0 / 144 * 16}};
    for (const auto& [name, seconds] : sounds) {
        std::shared_ptr<const engine::Sound> sound;
        const engine::Fault fault = engine::Sound::Find(name, sound);
        ASSERT_FALSE(fault) << *fault;
        EXPECT_EQ(sound->name, name);
        EXPECT_NEAR(sound->seconds, seconds, 0.001) << name;
    }
}

TEST_F(SoundTest, ABadOrMissingFileIsOneLineNamingIt) {
    std::filesystem::create_directories(folder / "assets/sounds");
    TempDirectory::Write(folder / "assets/sounds/broken.wav", "RIFF? no, just text");
    UseAssets(folder / "assets");
    std::shared_ptr<const engine::Sound> sound;
    const engine::Fault broken = engine::Sound::Find("broken", sound);
    ASSERT_TRUE(broken);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the sound's name, the path and the reason, whatever detail follows.
    EXPECT_EQ(broken->rfind("sound 'broken': " + (folder / "assets/sounds/broken.wav").string() + ": not a WAV file", 0), 0u)
        << *broken;
    const engine::Fault missing = engine::Sound::Find("missing", sound);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->find((folder / "assets/sounds/missing.wav").string()), std::string::npos) << *missing;
    for (const engine::Fault& fault : {broken, missing}) EXPECT_EQ(fault->find('\n'), std::string::npos);
}

// Every zombie has a handle on the same sound: a broken file is reported once, and nothing plays.
TEST_F(SoundTest, AnEffectThatCannotLoadIsReportedOnceAndStaysSilent) {
    std::filesystem::create_directories(folder / "assets/sounds");
    // An empty file exists but holds nothing to decode, so the load fails on its content and not
    // on a missing path.
    TempDirectory::Write(folder / "assets/sounds/crunch.wav", "");
    UseAssets(folder / "assets");
    engine::SoundEffect first("crunch"), second("crunch");
    first.Play();
    first.Play();
    second.Play();
    EXPECT_TRUE(Played().empty());
    // Three plays through two handles leave one line, so the report is remembered for the sound
    // and not for the handle or the call.
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find((folder / "assets/sounds/crunch.wav").string()), std::string::npos);
}

TEST_F(SoundTest, VariantsTakeTurnsAndHandlesStartOnDifferentOnes) {
    // The first variant depends on how many handles were made before, so the checks below compare
    // the plays with each other and name no variant. If the first handle plays 1, 2, 3, the second
    // begins with 2.
    engine::SoundEffect one("groan", 3), two("groan", 3);
    for (int i = 0; i < 3; ++i) one.Play();
    two.Play();
    const std::vector<std::string> played = Played();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_NE(played[0], played[1]);
    EXPECT_NE(played[1], played[2]);
    EXPECT_NE(played[0], played[2]);
    EXPECT_EQ(played[3], played[1]);  // the next handle made begins one turn further on
    // A variant that could not be found would have been reported here.
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(SoundTest, ALoopPlaysOnceUntilStoppedOrDroppedAndACopyStartsStopped) {
    {
        engine::SoundLoop rotor("heli");
        rotor.Start();
        rotor.Start();  // already playing
        EXPECT_EQ(Audio::Current().Looping(), std::vector<std::string>{"heli"});
        // The copy takes the name but not the running loop. If both held the same one, dropping
        // either would silence the other.
        engine::SoundLoop copy(rotor);
        EXPECT_FALSE(copy.Playing());
        rotor.Stop();
        EXPECT_TRUE(Audio::Current().Looping().empty());
        // Started again so that the end of the block drops a handle that is still playing, which
        // must stop its loop.
        rotor.Start();
    }
    EXPECT_TRUE(Audio::Current().Looping().empty());
    // One request for each real start; the repeated Start while playing asked for nothing.
    EXPECT_EQ(Played(), (std::vector<std::string>{"heli", "heli"}));
}

}  // namespace
