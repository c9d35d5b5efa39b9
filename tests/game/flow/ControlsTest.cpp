/*
 * Checks how player settings and the pause menu travel between key presses, the stored values and
 * the running engine. Scripted keys and direct menu calls change a setting, and the tests then
 * compare the store, the labels and the live input, audio or window state. The pause tests work on
 * time claims: the pause holds the time scale at zero while claims beneath it may change, and
 * resuming brings out whichever is then in force. The store lives in a temporary folder made anew
 * for each test, so no setting carries over from one to the next.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/TimeOwner.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/LocalServices.h"
#include "engine/ui/Toggle.h"
#include "game/RegisterGameTypes.h"
#include "game/flow/GameSettings.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SettingsMenu.h"
#include "game/flow/SlowmoToggler.h"
#include "game/flow/TimeClaim.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

class ControlsTest : public testing_support::EngineTest {
protected:
    ControlsTest() {
        RegisterGameTypes();
        engine::OpenLocalServices(folder.path);
        auto owned = std::make_unique<engine::ScriptedInput>();
        // The raw pointer is taken before the move, because the input system owns the scripted
        // input from then on and the tests still need to feed it keys and motion.
        keys = owned.get();
        input = &engine.AddSystem<engine::InputSystem>(std::move(owned));
    }

    engine::KeyValueStore& Store() { return engine::KeyValueStore::Current(); }

    TempDirectory folder;
    engine::ScriptedInput* keys;
    engine::InputSystem* input;
};

// One raw number as the store holds it, and what it must read as for each of the two settings.
struct StoredCase {
    const char* name;
    float stored;
    float volume, drag;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class StoredSettings : public ControlsTest, public ::testing::WithParamInterface<StoredCase> {};

// What a hand-edited or damaged store holds still reads as a usable setting.
TEST_P(StoredSettings, ReadWithinTheirRanges) {
    // The same number goes under both keys because the ranges differ: 2.0 is cut to 1.0 as a
    // volume but stands as a drag sensitivity.
    Store().SetFloat("Volume", GetParam().stored);
    Store().SetFloat("DragSensitivity", GetParam().stored);
    EXPECT_FLOAT_EQ(GameSettings::Volume(), GetParam().volume);
    EXPECT_FLOAT_EQ(GameSettings::DragSensitivity(), GetParam().drag);
}

// Numbers out of range move to the nearer end, while NaN has no nearer end and gives the default.
// A plain clamp would let it through, since every ordering comparison with NaN is false.
INSTANTIATE_TEST_SUITE_P(Values, StoredSettings,
                         ::testing::Values(StoredCase{"half", 0.5f, 0.5f, 0.5f}, StoredCase{"two", 2.0f, 1.0f, 2.0f},
                                           StoredCase{"negative", -3.0f, 0.0f, GameSettings::kSlowestDrag},
                                           StoredCase{"huge", 1e30f, 1.0f, GameSettings::kFastestDrag},
                                           StoredCase{"nan", std::numeric_limits<float>::quiet_NaN(),
                                                      GameSettings::kDefaultVolume, 1.0f}));

TEST_F(ControlsTest, AFreshStoreGivesTheDefaults) {
    EXPECT_FLOAT_EQ(GameSettings::Volume(), 0.8f);
    EXPECT_FLOAT_EQ(GameSettings::DragSensitivity(), 1.0f);
    EXPECT_FALSE(GameSettings::StoredFullscreen());
}

// The stored sensitivity reaches the motion axes when a scene's settings start, and a change at once.
TEST_F(ControlsTest, DragSensitivityScalesTheAxesFromTheStoreAndOnChange) {
    // Stored before the component is added, and checked without a step between: the component
    // hands the value to the input system as soon as it starts.
    Store().SetFloat("DragSensitivity", 2.0f);
    Create("menu").AddComponent<GameSettings>();
    EXPECT_FLOAT_EQ(input->axisSensitivity, 2.0f);
    GameSettings::SetDragSensitivity(0.5f);
    EXPECT_FLOAT_EQ(input->axisSensitivity, 0.5f);
    EXPECT_FLOAT_EQ(Store().GetFloat("DragSensitivity"), 0.5f);
    // The expected 5 is 100 canvas units × 0.5 sensitivity × 0.1 per unit.
    keys->AddMotion({50, 0});  // 100 units of the reference canvas on the 540×960 screen
    engine.Step();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 5.0f);
}

// F11 only asks: what is stored is the state the window reaches, which the window's run reports.
TEST_F(ControlsTest, F11AsksForFullScreenAndBackWithoutStoringTheRequest) {
    Create("menu").AddComponent<GameSettings>();
    keys->PressKey("F11");
    engine.Step();
    EXPECT_TRUE(engine::Application::fullscreen);
    // The fallback of -1 tells a key that was never written from a stored 0, which would mean
    // windowed.
    EXPECT_EQ(Store().GetInt("Fullscreen", -1), -1);
    keys->PressKey("F11");
    engine.Step();
    EXPECT_FALSE(engine::Application::fullscreen);
    EXPECT_EQ(Store().GetInt("Fullscreen", -1), -1);
}

class SettingsMenuTest : public ControlsTest {
protected:
    // The panel stays inactive while its labels and toggles are wired, so that the menu has them
    // when it is switched on and fills them from the store. Each toggle's listener passes a click
    // on to the menu, as the scene's wiring would.
    SettingsMenuTest() {
        auto& panel = Create("settings");
        panel.SetActive(false);
        menu = &panel.AddComponent<SettingsMenu>();
        menu->volumeText = &Create("volume", &panel.GetTransform()).AddComponent<engine::Label>();
        menu->musicVolumeText = &Create("music", &panel.GetTransform()).AddComponent<engine::Label>();
        menu->sensitivityText = &Create("drag", &panel.GetTransform()).AddComponent<engine::Label>();
        toggle = &Create("fullscreen", &panel.GetTransform()).AddComponent<engine::Toggle>();
        menu->fullscreenToggle = toggle;
        toggle->onValueChanged.AddListener([this](bool on) { menu->SetFullscreen(on); });
        assistToggle = &Create("aim assist", &panel.GetTransform()).AddComponent<engine::Toggle>();
        menu->aimAssistToggle = assistToggle;
        assistToggle->onValueChanged.AddListener([this](bool on) { menu->SetAimAssist(on); });
        panel.SetActive(true);
    }
    SettingsMenu* menu;
    engine::Toggle* toggle;
    engine::Toggle* assistToggle;
};

TEST_F(SettingsMenuTest, StepsStopAtTheEndsAndEveryChangeIsStoredAndShown) {
    EXPECT_EQ(menu->volumeText->text, "80%");
    EXPECT_EQ(menu->sensitivityText->text, "1.00x");
    // Twelve steps of 10% from 80% are four more than needed. The single step up then shows 10% at
    // once, so the surplus presses were dropped at the end of the range and not counted below
    // zero.
    for (int i = 0; i < 12; ++i) menu->VolumeDown();
    EXPECT_EQ(menu->volumeText->text, "0%");
    EXPECT_FLOAT_EQ(Store().GetFloat("Volume", -1.0f), 0.0f);
    menu->VolumeUp();
    EXPECT_EQ(menu->volumeText->text, "10%");
    EXPECT_FLOAT_EQ(engine::Audio::Current().Volume(), 0.1f);  // heard at once, not only at the next launch
    // The music's volume beside the effects', each its own.
    EXPECT_EQ(menu->musicVolumeText->text, "80%");
    // Six steps from 80% would reach 140%. The volume stops at 100%, and one step down gives 90%.
    for (int i = 0; i < 6; ++i) menu->MusicUp();
    EXPECT_EQ(menu->musicVolumeText->text, "100%");
    menu->MusicDown();
    EXPECT_EQ(menu->musicVolumeText->text, "90%");
    EXPECT_FLOAT_EQ(Store().GetFloat("MusicVolume", -1.0f), 0.9f);
    EXPECT_FLOAT_EQ(engine::Audio::Current().MusicVolume(), 0.9f);
    EXPECT_EQ(menu->volumeText->text, "10%");
    for (int i = 0; i < 20; ++i) menu->SensitivityUp();
    EXPECT_EQ(menu->sensitivityText->text, "4.00x");
    for (int i = 0; i < 20; ++i) menu->SensitivityDown();
    EXPECT_EQ(menu->sensitivityText->text, "0.25x");
    EXPECT_FLOAT_EQ(input->axisSensitivity, 0.25f);
}

// The click goes from the toggle through its listener to the window state. F11 takes the other way
// round: GameSettings changes the window state and the open menu has to bring its toggle into
// line. The second step makes the check independent of which of the two objects updates first.
TEST_F(SettingsMenuTest, TheToggleSwitchesFullScreenAndFollowsF11) {
    toggle->Click();
    EXPECT_TRUE(engine::Application::fullscreen);
    Create("keys").AddComponent<GameSettings>();
    keys->PressKey("F11");
    engine.Step();
    engine.Step();
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(SettingsMenuTest, TheAimAssistIsOnUntilItsToggleSwitchesItOffForGood) {
    EXPECT_TRUE(assistToggle->IsOn()) << "on in a fresh store";
    EXPECT_TRUE(GameSettings::AimAssist());
    assistToggle->Click();
    EXPECT_FALSE(GameSettings::AimAssist());
    EXPECT_EQ(Store().GetInt("AimAssist", -1), 0);
    // Closing and reopening the panel makes it read the store again, so a toggle that merely kept
    // its own state is not the only thing tested.
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    EXPECT_FALSE(assistToggle->IsOn()) << "the panel opens showing the stored choice";
}

class PauseMenuTest : public ControlsTest {
protected:
    // The PauseMenu sits on the root, which stays active, and not on either panel. It must still
    // receive Escape while both panels are hidden.
    PauseMenuTest() {
        auto& root = Create("menu");
        pause = &root.AddComponent<PauseMenu>();
        pause->menu = &Create("panel", &root.GetTransform());
        pause->settings = &Create("settings", &root.GetTransform());
        pause->menu->SetActive(false);
        pause->settings->SetActive(false);
    }
    // A key press is only queued by the scripted input, so it takes a step for the menu to see it.
    void Press(const char* key) {
        keys->PressKey(key);
        engine.Step();
    }
    PauseMenu* pause;
};

// Esc steps back one panel at a time, and the time scale the game had comes back with it.
TEST_F(PauseMenuTest, EscPausesStepsBackFromTheSettingsAndResumesAtTheGamesTimeScale) {
    // The slow motion is claimed before the pause, so that the last check can tell a return to the
    // game's own scale of 0.2 from a reset to 1.
    engine::TimeOwner::Claim(TimeClaim::BulletCamera, 0.2f);
    Press("Escape");
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(pause->menu->IsActiveSelf());
    EXPECT_TRUE(input->PointerHeldForUi());
    const double stopped = engine::Time::time;
    engine.RunFor(1.0);
    EXPECT_EQ(engine::Time::time, stopped);

    pause->OpenSettings();
    Press("Escape");
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_FALSE(pause->settings->IsActiveSelf());
    EXPECT_TRUE(pause->menu->IsActiveSelf());

    Press("Escape");
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.2f);
    EXPECT_FALSE(pause->menu->IsActiveSelf());
    EXPECT_FALSE(input->PointerHeldForUi());
}

// A slow motion that climbs on real time while the menu is open: time stays stopped on the step it
// stopped on, and the game resumes at the scale the slow motion has reached.
TEST_F(PauseMenuTest, ATimeScaleClaimedWhilePausedIsTheOneResumedAt) {
    engine::TimeOwner::Claim(TimeClaim::BulletCamera, 0.2f);
    pause->Pause();
    engine::TimeOwner::Claim(TimeClaim::BulletCamera, 0.6f);  // the camera's climb, during the frame
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // The physics step follows the claim beneath the pause, 0.02 × 0.6 = 0.012, and not the
    // stopped scale, which would make it zero.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.012f);
    const double stopped = engine::Time::time;
    engine.Step(2);
    EXPECT_EQ(engine::Time::time, stopped);
    pause->Resume();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.6f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.012f);
}

// The SLOW-MO toggle pressed under the menu changes the time the game resumes at, never the
// stopped time, and it slows the physics step with the time as the bullet camera does. A bullet
// camera over it hands it back when its own slow motion is done.
TEST_F(PauseMenuTest, TheToggleUnderThePauseSetsOnlyTheTimeResumedAt) {
    auto& toggler = Create("slowmo").AddComponent<SlowmoToggler>();
    pause->Pause();
    toggler.Slowmo(true);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    const double stopped = engine::Time::time;
    engine.Step(3);
    EXPECT_EQ(engine::Time::time, stopped) << "the toggle does not start the paused game";
    pause->Resume();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.25f);
    // The toggle's scale of 0.25 shortens the physics step alike: 0.02 × 0.25 = 0.005.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.005f);

    // The toggle's claim stays in place beneath the camera's, so releasing the camera returns to
    // 0.25 and not to full speed.
    engine::TimeOwner::Claim(TimeClaim::BulletCamera, 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.2f);
    engine::TimeOwner::Release(TimeClaim::BulletCamera);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.25f) << "the toggle is still on";

    // Switching the toggle off under the pause withdraws its claim without moving the stopped
    // time. With no claim left after the resume, the scale is 1 and the physics step its full
    // 0.02.
    pause->Pause();
    toggler.Slowmo(false);
    engine.Step();
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    pause->Resume();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime, 0.02f);
}

// Resume is never called here, so the menu's own teardown has to give up both the stopped time and
// the pointer. Otherwise whatever comes after it would stay frozen, with the pointer still held
// for the UI.
TEST_F(PauseMenuTest, AMenuDestroyedWhilePausedHandsBackTheTime) {
    pause->Pause();
    engine::Destroy(pause->GetGameObject());
    engine.Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(input->PointerHeldForUi());
}

}  // namespace
