/*
 * Checks how a backend takes its volume and mute switch from the key-value store, corrects bad
 * values with a warning, and writes changes back for the next launch. A launch is imitated by
 * constructing a SilentAudio, which reads the store in its constructor, so a test must fill the
 * store first. Calling UseStore() again opens the same file anew, which proves that a setting
 * reached the disk. The last test turns to loop ids and the record of requests.
 */
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SilentAudio.h"
#include "engine/audio/Sound.h"
#include "engine/core/Log.h"
#include "engine/services/FileKeyValueStore.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Audio;
using engine::KeyValueStore;

// The volume and the mute switch as the store keeps them, across launches.
class AudioSettingsTest : public testing::Test {
protected:
    // The folder is declared further down but is still ready here, because members are initialised
    // before the constructor's body runs.
    AudioSettingsTest() { UseStore(); }
    void UseStore() { KeyValueStore::Use(std::make_unique<engine::FileKeyValueStore>(folder / "store.json")); }

    TempDirectory folder;
};

// One row of the table: what the store holds before the start, and what the backend must make of
// it.
struct StoredCase {
    const char* what;
    // An empty optional leaves the key out of the store. The literal's type picks the stored kind:
    // 0.5f is a float, 1 is an int.
    std::optional<KeyValueStore::Value> volume, muted;
    float expectedVolume;
    bool expectedMuted;
    std::vector<std::string> warnings = {};  // a value the store should not hold is told once
};

class StoredSettingsTest : public AudioSettingsTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingsTest, AreReadAtStartAndClamped) {
    const StoredCase& c = GetParam();
    if (c.volume) KeyValueStore::Current().Set(Audio::volumeKey, *c.volume);
    if (c.muted) KeyValueStore::Current().Set(Audio::mutedKey, *c.muted);
    // Cleared after the store is filled and before the backends are made, so the lines compared
    // below come from reading the settings alone.
    engine::Log::Clear();
    engine::SilentAudio audio;
    // Reads the same values a second time and must add no line: the expected list holds a single
    // warning for a bad value, not one for each backend.
    engine::SilentAudio again;
    EXPECT_FLOAT_EQ(audio.Volume(), c.expectedVolume);
    EXPECT_EQ(audio.Muted(), c.expectedMuted);
    EXPECT_EQ(engine::Log::Lines(), c.warnings);
}

// A value of the right kind but out of range goes to the nearest bound, so 1.7 is read as 1 and a
// mute of 99 as 1. A value of the wrong kind is not converted: the int 1 gives the default of 0.8,
// not full volume.
INSTANTIATE_TEST_SUITE_P(Cases, StoredSettingsTest,
                         testing::Values(StoredCase{"nothing stored", {}, {}, 0.8f, false},
                                         StoredCase{"half, muted", 0.5f, 1, 0.5f, true},
                                         StoredCase{"too loud", 1.7f, 0, 1.0f, false,
                                                    {"warning: store: 'Volume' is 1.7, outside 0 to 1: read as 1"}},
                                         StoredCase{"below silence", -5.0f, {}, 0.0f, false,
                                                    {"warning: store: 'Volume' is -5, outside 0 to 1: read as 0"}},
                                         StoredCase{"an int volume is of the wrong kind", 1, {}, 0.8f, false,
                                                    {"warning: store: 'Volume' is 1, not a float: read as 0.8"}},
                                         StoredCase{"any other int mutes", {}, 99, 0.8f, true,
                                                    {"warning: store: 'Muted' is 99, outside 0 to 1: read as 1"}}),
                         [](const testing::TestParamInfo<StoredCase>& test) {
                             std::string name = test.param.what;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "half, muted" becomes "half__muted". The cast matters
                             // because isalnum is undefined for a negative char.
                             for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST_F(AudioSettingsTest, SettingsAreClampedStoredAndReadByTheNextLaunch) {
    {
        // This backend lives only inside the block, so what the next one knows must come from the
        // file.
        engine::SilentAudio audio;
        audio.SetVolume(1.5f);
        EXPECT_FLOAT_EQ(audio.Volume(), 1.0f);
        audio.SetVolume(0.25f);
        // NaN compares false with everything and can slip through a clamp; the 0.25 read back
        // below shows that it changed neither the volume nor the store.
        audio.SetVolume(std::numeric_limits<float>::quiet_NaN());  // ignored
        audio.ToggleMute();
        EXPECT_TRUE(audio.Muted());
    }
    UseStore();  // the file read afresh, as a new launch would
    EXPECT_FLOAT_EQ(KeyValueStore::Current().GetFloat(Audio::volumeKey), 0.25f);
    EXPECT_EQ(KeyValueStore::Current().GetInt(Audio::mutedKey), 1);
    engine::SilentAudio next;
    EXPECT_FLOAT_EQ(next.Volume(), 0.25f);
    EXPECT_TRUE(next.Muted());
    next.ToggleMute();
    EXPECT_EQ(KeyValueStore::Current().GetInt(Audio::mutedKey), 0);
}

TEST_F(AudioSettingsTest, LoopsPlayUntilStoppedAndEveryRequestIsRecorded) {
    engine::Sound engineSound, shot;
    engineSound.name = "engine";
    shot.name = "shot";
    engine::SilentAudio audio;
    const int first = audio.StartLoop(engineSound);
    const int second = audio.StartLoop(engineSound);
    audio.Play(shot);
    // Zero is never a loop's id, so an owner can use it for "nothing playing" and still pass it to
    // StopLoop, as is done below.
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.Looping(), (std::vector<std::string>{"engine", "engine"}));
    audio.StopLoop(first);
    audio.StopLoop(first);  // already stopped: ignored
    audio.StopLoop(0);
    EXPECT_EQ(audio.Looping(), (std::vector<std::string>{"engine"}));
    // A new backend never takes an old loop's id for one of its own.
    engine::SilentAudio other;
    EXPECT_NE(other.StartLoop(engineSound), second);
    // Two loops and one shot make three requests; stopping adds none, and the loop started on the
    // other backend is not counted here.
    ASSERT_EQ(audio.Requests().size(), 3u);
    EXPECT_TRUE(audio.Requests()[0].loop);
    EXPECT_EQ(audio.Requests()[2].name, "shot");
    EXPECT_FALSE(audio.Requests()[2].loop);
}

}  // namespace
