#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/NightVisionEffect.h"
#include "game/player/SniperCameraMove.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

using glm::vec3;

constexpr int kScopeTargetLayer = 7;

// A scope on a tower looking down +Z, a sun to switch off and its night-vision effect; targets
// are walls on the one layer the rifle shoots at.
class SniperCameraMoveTest : public enemy_fixture::EnemyTest {
protected:
    SniperCameraMoveTest() {
        engine::RegisterPhysicsTypes();  // for the bullet template
        pointer = engine.AddSystem<engine::InputSystem>().BackendAs<engine::ScriptedInput>();
        sun = &Create("Sun");
        scope = &Build();
        night = scope->nightVision.Get();
    }

    SniperCameraMove& Build() {
        auto& object = Create("Scope");
        object.SetActive(false);
        object.GetTransform().SetPosition({0, 2, 0});
        Create("Muzzle", &object.GetTransform());
        auto& effect = object.AddComponent<engine::NightVisionEffect>();
        effect.SetEnabled(false);
        auto& rifle = object.AddComponent<SniperCameraMove>();
        rifle.bullet = templates.Write("Bullet", R"({"name": "Bullet", "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.02, "drag": 0, "useGravity": false}},
            {"type": "SphereCollider", "fields": {"radius": 0.05}},
            {"type": "Bullet", "fields": {"force": 10}}]})");
        rifle.bulletHolder = {object.GetTransform().Find("Muzzle")};
        rifle.mask.value = 1u << kScopeTargetLayer;
        rifle.nightVision = &effect;
        rifle._light = sun;
        rifle.minX = 0;
        rifle.maxX = 60;
        rifle.minY = 0;
        rifle.maxY = 60;
        return rifle;
    }

    void Arm() {
        scope->GetGameObject().SetActive(true);
        engine.Step();
    }

    // A wall on the target layer across the view, `z` units ahead.
    void Target(float z) {
        auto& wall = Create("Target");
        wall.SetActive(false);
        wall.SetLayer(kScopeTargetLayer);
        wall.GetTransform().SetPosition({0, 2, z});
        wall.AddComponent<engine::BoxCollider>().size = {4, 4, 1};
        wall.SetActive(true);
    }

    // One frame that holds exactly one physics step, dragging by `pixels`.
    void DragStep(glm::vec2 pixels, bool held = true) {
        pointer->SetPointer(held, {270, 480});
        pointer->AddMotion(pixels);
        engine.Frame(0.02);
    }

    int BulletsFired() const { return scope->currentBullet + firedInEarlierMagazines; }

    engine::ScriptedInput* pointer;
    engine::GameObject* sun;
    engine::NightVisionEffect* night;
    SniperCameraMove* scope;
    int firedInEarlierMagazines = 0;
};

TEST_F(SniperCameraMoveTest, WithoutAFingerTheViewStaysPutButStillFiresAtWhatItRestsOn) {
    Target(20);
    Arm();
    const vec3 before = scope->GetTransform().GetEulerAngles();
    DragStep({40, 40}, false);
    engine.Step(3);
    EXPECT_EQ(scope->GetTransform().GetEulerAngles(), before);
    EXPECT_FALSE(scope->canShoot);
    EXPECT_TRUE(scope->bullets[0]->GetGameObject().IsActiveSelf()) << "the first bullet is on its way";
    engine.RunFor(0.2);
    EXPECT_EQ(scope->currentBullet, 1);
}

TEST_F(SniperCameraMoveTest, NothingUnderTheCentreFiresNothing) {
    Target(20);
    scope->GetTransform().SetEulerAngles({0, 45, 0});  // the wall is off to the left
    Arm();
    engine.RunFor(2.0);
    EXPECT_TRUE(scope->canShoot);
    EXPECT_EQ(scope->currentBullet, 0);
    for (const auto& bullet : scope->bullets) EXPECT_FALSE(bullet->GetGameObject().IsActiveSelf());
}

// 25² × 0.02 = 12.5 degrees per axis unit, and an axis unit is 10 units of the reference canvas:
// 5 pixels of the 540×960 screen.
TEST_F(SniperCameraMoveTest, UpTiltsTheViewUpAndRightTurnsItRightWithoutRoll) {
    scope->GetTransform().SetEulerAngles({30, 20, 0});
    Arm();
    DragStep({1, 0});
    EXPECT_NEAR(scope->GetTransform().GetEulerAngles().y, 22.5f, 1e-3f);
    DragStep({0, 1});
    EXPECT_NEAR(scope->GetTransform().GetEulerAngles().x, 27.5f, 1e-3f);
    EXPECT_NEAR(scope->GetTransform().GetEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(SniperCameraMoveTest, BoundsNarrowerThanTheViewSnapItInOnTheFirstDrag) {
    scope->GetTransform().SetEulerAngles({5, 10, 0});
    scope->minX = 20;
    scope->maxX = 30;
    scope->minY = 40;
    scope->maxY = 50;
    Arm();
    EXPECT_NEAR(scope->GetTransform().GetEulerAngles().y, 10.0f, 1e-3f) << "no drag yet";
    DragStep({0.1f, 0});
    EXPECT_NEAR(scope->GetTransform().GetEulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(scope->GetTransform().GetEulerAngles().y, 40.0f, 1e-3f);
    for (int i = 0; i < 10; ++i) DragStep({40, -40});
    EXPECT_NEAR(scope->GetTransform().GetEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(scope->GetTransform().GetEulerAngles().y, 50.0f, 1e-3f);
}

// Held on a target, the rifle fires every 0.5 s and a frame; the eleventh shot waits for the
// reload, 0.6 s and a frame after the tenth, from a magazine of new bullets.
TEST_F(SniperCameraMoveTest, TheMagazineFiresTenThenReloads) {
    Target(20);
    Arm();
    const auto first = scope->bullets;
    std::vector<int> shotFrames;
    for (int frame = 0; frame < 12 * 40 && shotFrames.size() < 11; ++frame) {
        const bool ready = scope->canShoot;
        engine.Step();
        if (ready && !scope->canShoot) shotFrames.push_back(frame);
    }
    ASSERT_EQ(shotFrames.size(), 11u);
    for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 31) << "shot " << i;
    // The lock-out and the reload are two waits, each ending at the first frame past it.
    EXPECT_GE(shotFrames[10] - shotFrames[9], 37) << "0.1 s lock-out and 0.5 s reload, then a frame";
    EXPECT_LE(shotFrames[10] - shotFrames[9], 38);
    EXPECT_EQ(scope->currentBullet, 0);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(scope->bullets[i]);
        EXPECT_NE(scope->bullets[i], first[i]);
    }
}

TEST_F(SniperCameraMoveTest, AboutHalfOfTheLoadsAreAtNightWithTheLightOffAndTheEffectOn) {
    int nights = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        sun->SetActive(true);
        SniperCameraMove& load = Build();
        load.GetGameObject().SetActive(true);
        engine.Step();
        const bool atNight = load.nightVision->IsEnabled();
        EXPECT_EQ(sun->IsActiveSelf(), !atNight) << "seed " << seed;
        nights += atNight;
        engine::Destroy(load.GetGameObject());
        engine.Step();
    }
    EXPECT_GT(nights, 80);
    EXPECT_LT(nights, 120);
}

}  // namespace
