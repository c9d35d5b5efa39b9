/*
 * Drives the SDL_mixer back end through the Audio interface and reads the effect back from SDL
 * itself, with Mix_Playing, Mix_Volume and SDL_WasInit. The fixture points the process-wide log,
 * key-value store and asset database at known state, then opens the device into the audio pointer.
 * Each test first asserts that pointer, so a failed opening ends the test before anything is
 * called through it.
 */
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/Sound.h"
#include "engine/core/Log.h"
#include "engine/services/FileKeyValueStore.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Audio;

// The device back end on SDL's dummy driver, which mixes like a sound card and needs none.
class MixerAudioTest : public testing::Test {
protected:
    // SDL reads the driver name when its audio subsystem starts, so the variable has to be set
    // ahead of Open.
    MixerAudioTest() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::KeyValueStore::Use(std::make_unique<engine::FileKeyValueStore>(folder / "store.json"));
        engine::AssetDatabase::Use(std::make_shared<engine::AssetDatabase>(HORDE_SOURCE_DIR "/assets"));
        const engine::Fault fault = engine::MixerAudio::Open(audio);
        EXPECT_FALSE(fault) << *fault;
    }
    ~MixerAudioTest() override { engine::AssetDatabase::Use(nullptr); }

    static std::shared_ptr<const engine::Sound> Named(const std::string& name) {
        std::shared_ptr<const engine::Sound> sound;
        const engine::Fault fault = engine::Sound::Find(name, sound);
        EXPECT_FALSE(fault) << *fault;
        return sound;
    }
    // Passing -1 as the volume makes Mix_Volume report the current value of channel 0 and change
    // nothing.
    static int ChannelVolume() { return Mix_Volume(0, -1); }

    // Declared before the device and therefore destroyed after it: members go in reverse order.
    TempDirectory folder;
    std::unique_ptr<Audio> audio;
};

TEST_F(MixerAudioTest, LoopsHoldAChannelUntilStoppedAndOneShotsPlay) {
    ASSERT_TRUE(audio);
    const int loop = audio->StartLoop(*Named("engine"));
    // Channel -1 asks for all channels, so the result is the number of those now playing.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->Play(*Named("explosion"));
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->StopLoop(loop);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(audio->Requests().empty()) << "a device keeps no record that grows all session";
}

// The second hit, asked for straight after the first, takes no channel, while a different sound
// does: three calls leave two channels busy.
TEST_F(MixerAudioTest, OneSoundStartedTwiceAtOnceIsHeardOnce) {
    ASSERT_TRUE(audio);
    const auto hit = Named("hit");
    audio->Play(*hit);
    audio->Play(*hit);
    audio->Play(*Named("shot"));
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(MixerAudioTest, TheVolumeAndTheMuteSwitchReachTheChannels) {
    ASSERT_TRUE(audio);
    EXPECT_EQ(ChannelVolume(), 102) << "0.8 of the mixer's 128";
    audio->SetVolume(0.5f);
    // 0.5 x 128 is exactly 64; the starting 0.8 gives 102.4, of which the whole part is kept.
    // Muting must leave this setting alone, since unmuting brings back 64.
    EXPECT_EQ(ChannelVolume(), 64);
    audio->SetMuted(true);
    EXPECT_EQ(ChannelVolume(), 0);
    audio->SetMuted(false);
    EXPECT_EQ(ChannelVolume(), 64);
}

TEST_F(MixerAudioTest, ASoundTheMixerCannotDecodeIsOneLineAndSilence) {
    ASSERT_TRUE(audio);
    engine::Sound broken;
    broken.name = "broken";
    // Four bytes hold the opening tag of a WAV file and nothing after it, so decoding has to fail.
    // Both calls to Play meet the failure, yet one log line is expected.
    broken.wav = {'R', 'I', 'F', 'F'};
    audio->Play(broken);
    audio->Play(broken);
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Lines()[0].rfind("error: sound 'broken': the mixer cannot decode it", 0), 0u) << engine::Log::Lines()[0];
}

TEST_F(MixerAudioTest, DroppedItClosesTheDevice) {
    ASSERT_TRUE(audio);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    audio.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
