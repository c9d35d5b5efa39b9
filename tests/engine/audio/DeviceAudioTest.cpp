#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/DeviceAudio.h"
#include "engine/audio/Sound.h"
#include "engine/core/Log.h"
#include "engine/services/FileKeyValueStore.h"
#include "tests/support/TempDirectory.h"

namespace {

// The device back end on SDL's dummy driver, which asks for blocks like a sound card and needs none.
class DeviceAudioTest : public testing::Test {
protected:
    DeviceAudioTest() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::SetEcho(false);
        engine::KeyValueStore::Use(std::make_unique<engine::FileKeyValueStore>(folder / "store.json"));
        engine::AssetDatabase::Use(std::make_shared<engine::AssetDatabase>(HORDE_SOURCE_DIR "/assets"));
    }
    ~DeviceAudioTest() override { engine::AssetDatabase::Use(nullptr); }

    static std::shared_ptr<const engine::Sound> Named(const std::string& name) {
        std::shared_ptr<const engine::Sound> sound;
        const engine::Fault fault = engine::Sound::Find(name, sound);
        EXPECT_FALSE(fault) << *fault;
        return sound;
    }

    TempDirectory folder;
};

// Loops, music and one-shots mixed on the device's own thread while the game changes them, then
// the device closed when the backend is dropped.
TEST_F(DeviceAudioTest, PlaysWhileChangedAndClosesTheDeviceWhenDropped) {
    std::unique_ptr<engine::Audio> audio;
    const engine::Fault fault = engine::DeviceAudio::Open(audio);
    ASSERT_FALSE(fault) << *fault;
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    const int loop = audio->StartLoop(*Named("engine"));
    audio->PlayMusic(*Named("music_menu"));
    for (int frame = 0; frame < 30; ++frame) {
        audio->Play(*Named("shot"));
        audio->SetLoopPitch(loop, 0.8f + 0.01f * static_cast<float>(frame));
        audio->Advance(1.0f / 60.0f, 1.0f);
        SDL_Delay(2);
    }
    audio->SilenceWorld();
    audio->SceneChanged();
    EXPECT_TRUE(audio->Requests().empty()) << "a device keeps no record that grows all session";
    audio.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
