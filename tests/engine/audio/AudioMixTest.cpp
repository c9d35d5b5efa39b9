/*
 * Runs the frame loop with a silent backend installed and reads back what a player would hear: the
 * gain of the music tracks, the loops running and the names of the sounds requested. The fixture
 * puts a store, a backend and an AudioSystem in place; a test then starts sounds through Heard(),
 * lets frames pass with Seconds() and checks GainOf() or Played(). The backend, the store and the
 * time scale are global, so the fixture sets the first two afresh and puts the last back.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/Sound.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/FileKeyValueStore.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Audio;
using engine::SoundBus;

// The music's crossfade and ducking, and the world's silence, moved on by the frame loop on the
// virtual clock (frames of 1/60 s), as a game hears them.
class AudioMixTest : public testing::Test {
protected:
    // The store goes in before the backend is made, because a backend reads its volume and mute
    // switch from the store while it is constructed.
    AudioMixTest() {
        engine::Log::SetEcho(false);
        engine::KeyValueStore::Use(std::make_unique<engine::FileKeyValueStore>(folder / "store.json"));
        Audio::Use(std::make_unique<engine::SilentAudio>());
        engine.AddSystem<engine::AudioSystem>();
        for (const char* name : {"menu", "street", "shot", "click", "engine"}) sounds[name].name = name;
    }
    // The time scale is static and would otherwise slow down the next test in the same process.
    ~AudioMixTest() override { engine::Time::timeScale = 1.0f; }

    // Adding 0.5 rounds to the nearest whole frame: 0.05 s gives 3.5, cut to 3 frames. Without it
    // a product just under a whole number would lose a frame.
    void Seconds(double seconds) { engine.Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    static Audio& Heard() { return Audio::Current(); }
    static float GainOf(const std::string& track) {
        for (const engine::MusicTrack& playing : Heard().Music())
            if (playing.name == track) return playing.gain;
        // Below any real gain, so a missing track cannot be mistaken for one that is at 0 because
        // it has just begun to fade in.
        return -1.0f;  // not playing
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const engine::SoundRequest& request : Heard().Requests()) names.push_back(request.name);
        return names;
    }

    TempDirectory folder;
    engine::Engine engine;
    std::map<std::string, engine::Sound> sounds;
};

TEST_F(AudioMixTest, MusicCrossfadesAtEqualPowerAndTheSameTrackPlaysOn) {
    Heard().PlayMusic(sounds["menu"]);
    EXPECT_FLOAT_EQ(GainOf("menu"), 0.0f) << "fades in from silence";
    Seconds(Audio::crossfadeSeconds);
    EXPECT_FLOAT_EQ(GainOf("menu"), 1.0f);
    Heard().PlayMusic(sounds["street"]);
    Seconds(Audio::crossfadeSeconds / 2);
    // Halfway through, equal power means both gains are the square root of one half, so their
    // squares add up to 1. A linear fade would give 0.5 here.
    EXPECT_NEAR(GainOf("menu"), 0.7071f, 0.01f);
    EXPECT_NEAR(GainOf("street"), 0.7071f, 0.01f);
    // The extra 0.05 s is three frames of slack, so that rounding to frames cannot leave the old
    // track a last trace of gain.
    Seconds(Audio::crossfadeSeconds / 2 + 0.05);
    ASSERT_EQ(Heard().Music().size(), 1u) << "the old track leaves once silent";
    EXPECT_FLOAT_EQ(GainOf("street"), 1.0f);
    // A restart of the same level: its music goes on without a seam.
    const std::size_t asked = Heard().Requests().size();
    Heard().PlayMusic(sounds["street"]);
    Seconds(0.5);
    EXPECT_EQ(Heard().Requests().size(), asked);
    EXPECT_FLOAT_EQ(GainOf("street"), 1.0f);
}

TEST_F(AudioMixTest, MusicDucksWhileTheGameRunsSlowAndComesBack) {
    Heard().PlayMusic(sounds["street"]);
    Seconds(Audio::crossfadeSeconds);
    engine::Time::timeScale = 0.2f;  // the bullet camera's slow motion
    Seconds(Audio::duckSeconds / 2);
    EXPECT_GT(GainOf("street"), Audio::duckedGain);
    EXPECT_LT(GainOf("street"), 1.0f) << "on its way down, not a jump";
    // One and a half duckSeconds of real time have now passed, but just 0.3 of it in game time at
    // scale 0.2, so this holds only if the fade runs on unscaled time.
    Seconds(Audio::duckSeconds);
    EXPECT_FLOAT_EQ(GainOf("street"), Audio::duckedGain);
    engine::Time::timeScale = 1.0f;
    Seconds(Audio::duckSeconds + 0.05);
    EXPECT_FLOAT_EQ(GainOf("street"), 1.0f);
}

TEST_F(AudioMixTest, TheWorldFallsSilentBehindAPanelUntilTheSceneChanges) {
    Heard().StartLoop(sounds["engine"]);
    Heard().SilenceWorld();
    EXPECT_TRUE(Heard().Looping().empty()) << "faded out and forgotten";
    Heard().Play(sounds["shot"]);
    const int behind = Heard().StartLoop(sounds["engine"]);
    Heard().StopLoop(behind);  // its owner may still stop it
    Heard().Play(sounds["click"], SoundBus::Interface);
    // The one "engine" is the loop started before the silence; the shot and the second loop left
    // no request at all.
    EXPECT_EQ(Played(), (std::vector<std::string>{"engine", "click"})) << "only the panel's own sounds";

    // An empty scene will do, since it is the change of scene itself that lifts the silence.
    auto loader = std::make_shared<engine::FunctionSceneLoader>();
    loader->Add("next", [](engine::Scene&) {});
    engine.Scenes().SetBuildList({{0, "next", ""}});
    engine.Scenes().SetLoader(loader);
    ASSERT_FALSE(engine.LoadSceneNow(0));
    EXPECT_FALSE(Heard().WorldSilenced());
    Heard().Play(sounds["shot"]);
    EXPECT_EQ(Played().back(), "shot");
}

}  // namespace
