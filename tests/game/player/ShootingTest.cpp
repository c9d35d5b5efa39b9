/*
 * Drives a `Shooting` component through whole engine frames in a small built scene and checks how
 * it fires, reloads, aims and plays its slow motion. The fixture builds the HUD and then a gunner
 * who stays inactive. A test adds its targets and changes settings, switches the gunner on with
 * `Arm`, then feeds pointer input and steps the engine. Results are read back from the component's
 * fields, the cameras and HUD, and the engine's global time values. The table-driven suites
 * inherit the same fixture, so every case starts from a newly built scene.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Camera.h"
#include "engine/services/LocalServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/CollisionController.h"
#include "game/flow/GameSettings.h"
#include "game/player/Shooting.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::GameObject;
using glm::vec3;

// The gun's `mask` holds just this layer, so walls and hit boxes must be on it to draw fire.
constexpr int kTargetLayer = 7;
constexpr int kSceneryLayer = 8;  // solid, but nothing the gun aims at
constexpr glm::vec2 kOffUi{270, 200};  // pixels, away from the one button
// The button's centre: it is anchored to the top left corner at (100, -100) canvas units, and at
// half a pixel per unit that is 50 pixels in and 960 - 50 = 910 up.
constexpr glm::vec2 kOnButton{50, 910};

// A gunner on a mount turned half round, a camera behind it looking down +Z, a HUD with the
// crosshair in the middle of the 540 × 960 screen, ten bullet icons, a reload sign and one button.
class ShootingTest : public enemy_fixture::EnemyTest {
protected:
    // The order matters: `BuildGunner` hands the gun the crosshair, icons and reload sign that
    // `BuildHud` made, and looks both cameras up by path, so these have to exist first.
    ShootingTest() {
        engine::OpenLocalServices(folder.path);  // the settings' store
        engine::RegisterPhysicsTypes();  // for the bullet template
        pointer = engine.AddSystem<engine::InputSystem>().BackendAs<engine::ScriptedInput>();
        auto& view = Create("Main Camera");
        view.tag = "MainCamera";
        view.GetTransform().SetPosition({0, 2, -10});
        view.AddComponent<engine::Camera>();
        auto& follow = Create("Bullet Camera");
        follow.AddComponent<engine::Camera>();
        follow.SetActive(false);
        BuildHud();
        BuildGunner();
    }

    void BuildHud() {
        auto& hud = Create("HUD");
        auto& canvas = hud.AddComponent<engine::Canvas>();
        canvas.matchWidthOrHeight = 0.5f;
        auto& screen = hud.AddComponent<engine::RectTransform>();
        screen.anchorMin = {0, 0};
        screen.anchorMax = {1, 1};
        screen.sizeDelta = {0, 0};
        cross = &UiImage("Crosshair", hud, {0, 0}, {0, 0}).GetTransform();
        cross->SetLocalPosition({540, 960, 0});  // canvas units: the middle of the screen
        for (int i = 0; i < 10; ++i) icons.push_back(&UiImage("Bullet " + std::to_string(i), hud, {0, 0}, {60.0f * i, 0}));
        reload = &UiImage("Reload", hud, {0.5f, 0.5f}, {0, 0}).GetGameObject();
        reload->SetActive(false);
        // `UiImage` turns raycasts off, so this button is the one image that can catch the
        // pointer; a press at `kOffUi` therefore reaches the gun.
        UiImage("Button", hud, {0, 1}, {100, -100}).raycastTarget = true;
        hint = &UiImage("Hint", hud, {0.5f, 0.5f}, {0, -300});
        // A child of the hint that is not in the gun's `hud` list itself; it shows whether hiding
        // a listed object reaches the images below it.
        UiImage("Hint Finger", hint->GetGameObject(), {0.5f, 0.5f}, {0, 0});
    }

    engine::Image& UiImage(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position) {
        auto& object = Create(name, &parent.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.anchoredPosition = position;
        rect.sizeDelta = {200, 200};
        auto& image = object.AddComponent<engine::Image>();
        image.raycastTarget = false;
        image.color = engine::Color::Black();  // Reload makes every loaded bullet's icon white
        return image;
    }

    // A void function of its own because it uses ASSERT_TRUE, which returns from the function it
    // stands in and cannot be used in a constructor. A failure here ends the building of the
    // gunner but not the constructor.
    void BuildGunner() {
        auto& mount = Create("Mount");
        mount.GetTransform().SetPosition({0, 1, 0});
        mount.GetTransform().SetEulerAngles({0, 180, 0});
        auto& gunner = Create("Gunner", &mount.GetTransform());
        // Inactive while it is put together, so that the components wake with their fields filled
        // in. `Arm` switches it on, which leaves a test room to change settings first.
        gunner.SetActive(false);
        // Half a turn on top of the mount's half turn makes a full one: the gunner faces world +Z
        // although its local yaw reads 180. The muzzle, one unit ahead, is then at (0, 1, 1).
        gunner.GetTransform().SetLocalEulerAngles({0, 180, 0});
        Create("Muzzle", &gunner.GetTransform()).GetTransform().SetLocalPosition({0, 0, 1});
        engine::LoadSite site = engine::LoadSite::InMemory();
        // The least controller that will do: one state, and the two flags that `Pose` reads back.
        auto poses = engine::ParseController(
            engine::Json::parse(R"({"parameters": [{"name": "Shoot", "type": "bool"}, {"name": "Down", "type": "bool"}],
                                    "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})"),
            {}, site);
        ASSERT_TRUE(poses) << site.Error();
        animator = &gunner.AddComponent<engine::Animator>();
        animator->SetController(poses);
        auto& weapon = gunner.AddComponent<AnimationController>();
        Set(weapon, "anim", "/Mount/Gunner");
        shooting = &gunner.AddComponent<Shooting>();
        shooting->bullet = BulletTemplate("Bullet", 10);
        shooting->bulletHolder = {gunner.GetTransform().Find("Muzzle")};
        shooting->mask.value = 1u << kTargetLayer;
        shooting->controller = &weapon;
        shooting->crossHair = cross;
        for (engine::Image* icon : icons) shooting->bulletsImage.push_back(icon);
        shooting->ZZ = -60.0f;
        // `Find` returns a list and `front` needs it not to be empty; the bullet camera is found
        // although it is inactive.
        shooting->slowMoCamera = engine::ObjectPath::Find(engine::ActiveScene(), "/Bullet Camera").front();
        shooting->mainCamera = engine::ObjectPath::Find(engine::ActiveScene(), "/Main Camera").front();
        // The physics step shrinks with the time scale: 0.02 × 0.2 = 0.004, the value the slow
        // motion tests expect.
        shooting->slowDownScale = 0.2f;
        shooting->slowDownLenght = 1.0f;
        // Half a unit above and two units behind the bullet; the camera tests work out their
        // distances from these numbers.
        shooting->offset = {0, 0.5f, -2};
        shooting->reloadImage = reload;
        // The bullet icons are left out on purpose: a test checks that images outside this list
        // stay visible during the slow motion.
        shooting->hud = {&cross->GetGameObject(), &hint->GetGameObject()};
        shooting->sceneryMask.value = 1u << kSceneryLayer;
    }

    // A bullet that takes 1 / force real seconds to reach its aim point.
    engine::Asset<engine::Template> BulletTemplate(const std::string& name, float force) {
        // A force of 10 gives a flight of 0.1 s, and a force of 0 a bullet that never arrives.
        // Gravity and drag are off so that neither bends or slows the flight.
        return templates.Write(name, R"({"name": "Bullet", "components": [
            {"type": "Rigidbody", "fields": {"mass": 0.02, "drag": 0, "useGravity": false}},
            {"type": "SphereCollider", "fields": {"radius": 0.05}},
            {"type": "Bullet", "fields": {"force": )" + std::to_string(force) + "}}]}");
    }

    // Fires at a head 50 units ahead, far enough for a slow motion, and lets go.
    void ShootAFarHead() {
        // The ASSERT below leaves this helper only, so after a failure the calling test still runs
        // on. Letting go at the end keeps the gun from firing again once the slow motion is over.
        ZombieAhead(BodyParts::Head, 50);
        Arm();
        Hold();
        ASSERT_TRUE(StepUntil([&] { return Slowed(); }, 1.0));
        Release();
    }

    // Switches the gunner on and lets its first frame run.
    void Arm() {
        // Whatever the gun must find at its start, such as a changed bullet template or a
        // shortened icon list, has to be set before this call.
        shooting->GetGameObject().SetActive(true);
        engine.Step();
    }

    // A solid wall across the line of fire, `z` units ahead.
    void Wall(float z) {
        auto& wall = Create("Wall");
        // Switched on only after layer, place and size are set, so that the collider enters the
        // scene complete.
        wall.SetActive(false);
        wall.SetLayer(kTargetLayer);
        wall.GetTransform().SetPosition({0, 2, z});
        wall.AddComponent<engine::BoxCollider>().size = {20, 20, 1};
        wall.SetActive(true);
    }

    // A zombie whose hit box of region `part` sits on the line of fire `z` units ahead; with
    // `onParent` the box's collider is a child of the object that carries its controller.
    void ZombieAhead(BodyParts part, float z, bool onParent = false, const std::string& name = "Zombie") {
        ::Zombie& zombie = Enemy<::Zombie>(name, ObjectType::Zombie, {0, 0, z});
        // The box is two units up, level with the camera, whose view through the middle of the
        // screen runs along height 2. With `onParent` the ray hits the skull, an object that has
        // no `CollisionController` of its own.
        auto& box = Create("Box", &zombie.GetTransform());
        box.SetLayer(kTargetLayer);
        box.GetTransform().SetLocalPosition({0, 2, 0});
        auto& limb = Create("Limb", &box.GetTransform());
        limb.AddComponent<engine::Rigidbody>();
        limb.SetActive(false);
        auto& collider = onParent ? Create("Skull", &box.GetTransform()) : box;
        collider.SetLayer(kTargetLayer);
        // A trigger, so the bullet passes through the box instead of bouncing off it.
        collider.AddComponent<engine::BoxCollider>().isTrigger = true;
        auto& hitBox = box.AddComponent<CollisionController>();
        hitBox.bodyParts = part;
        // The references are resolved by path from the scene's root, so two zombies in one scene
        // need different names.
        Set(hitBox, "zombieParent", "/" + name);
        Set(hitBox, "brokenPart", "/" + name + "/Box/Limb");
        zombie.GetGameObject().SetActive(true);
    }

    // The pointer keeps this state over the following frames until `Hold` or `Release` is called
    // again.
    void Hold(glm::vec2 at = kOffUi) { pointer->SetPointer(true, at); }
    void Release() { pointer->SetPointer(false, kOffUi); }
    // Frames until `done` holds, at most `seconds` of real time; false if it never did.
    template <class Done>
    bool StepUntil(Done done, double seconds = 10.0) {
        // Counts frame lengths, not scaled game time, so a slow motion does not stretch the limit.
        // The condition is tested before the first step and once more after the last, so one that
        // already holds costs no frame.
        for (double t = 0; t < seconds; t += engine.FrameLength()) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }
    bool Slowed() const { return shooting->slowMo; }
    int LoadedBullets() const {
        // Loaded means that the bullet still exists and is switched off; firing switches it on. A
        // fired bullet that is switched off again would count as loaded too.
        return static_cast<int>(std::ranges::count_if(shooting->bullets, [](const engine::Ref<Bullet>& b) {
            return b && !b->GetGameObject().IsActiveSelf();
        }));
    }
    std::vector<float> IconBrightness() const {
        std::vector<float> brightness;
        // One channel is enough, as the icons are either white (1, loaded) or black (0, spent).
        for (const engine::Image* icon : icons) brightness.push_back(icon->color.r);
        return brightness;
    }
    // Both cameras are reached through the gun, so take a reference beforehand if they are needed
    // after the gun is removed.
    GameObject& FollowCamera() const { return *shooting->slowMoCamera; }
    GameObject& MainCamera() const { return *shooting->mainCamera; }
    // The flags Shoot and Down: (true, false) is a raised gun, (false, true) a lowered one, and
    // (false, false) one that has not been raised yet.
    std::pair<bool, bool> Pose() const { return {animator->GetBool("Shoot"), animator->GetBool("Down")}; }

    TempDirectory folder;
    // These pointers own nothing: they point at objects of the engine and its scene, and the
    // constructor sets them. `shooting` must not be used once `DisableComponent` has been followed
    // by a step, as the component is gone by then.
    engine::ScriptedInput* pointer;
    engine::Transform* cross;
    engine::Image* hint;
    std::vector<engine::Image*> icons;
    GameObject* reload;
    engine::Animator* animator;
    Shooting* shooting;
};

TEST_F(ShootingTest, AGunMissingASettingSaysWhichAndStaysIdle) {
    // Nine icons for ten bullets. The shortage is made before `Arm`, and the message must turn up
    // exactly once in half a second of frames, not once a frame.
    shooting->bulletsImage.pop_back();
    Arm();
    Hold();
    engine.RunFor(0.5);
    EXPECT_EQ(std::ranges::count(engine::Log::Lines(),
                                 "error: Shooting on 'Gunner': fewer bulletsImage than countOfBullets; the gun stays idle"),
              1);
    EXPECT_TRUE(shooting->bullets.empty());
}

TEST_F(ShootingTest, AFreshMagazineShowsTenWhiteIcons) {
    Arm();
    // The fixture paints the icons black, so white ones prove that loading the magazine coloured
    // them.
    engine.RunFor(0.2);
    EXPECT_EQ(LoadedBullets(), 10);
    EXPECT_EQ(IconBrightness(), std::vector<float>(10, 1.0f));
}

TEST_F(ShootingTest, HoldingOnEmptySkyFiresNothingAndKeepsTheGunDown) {
    Arm();
    Hold();
    // Nothing on the target layer is in front of the gun, so holding leaves it aiming without a
    // shot.
    engine.RunFor(1.0);
    EXPECT_FALSE(shooting->setOff) << "aiming";
    EXPECT_EQ(shooting->currentBullet, 0);
    EXPECT_EQ(LoadedBullets(), 10);
    EXPECT_EQ(Pose(), std::make_pair(false, false)) << "never raised";
}

TEST_F(ShootingTest, ThePointerOnAButtonNeverFiresAndLowersTheGun) {
    // The wall gives the gun something to fire at, so that the button alone accounts for the
    // silence. The second half proves it: the same wall is fired at as soon as the pointer is off
    // the button.
    Wall(20);
    Arm();
    Hold(kOnButton);
    engine.RunFor(0.5);
    EXPECT_TRUE(shooting->setOff);
    EXPECT_EQ(LoadedBullets(), 10);

    Hold();
    ASSERT_TRUE(StepUntil([&] { return shooting->currentBullet > 0; }));
    EXPECT_EQ(Pose(), std::make_pair(true, false)) << "raised to fire";
    Hold(kOnButton);
    engine.RunFor(0.5);
    // Counted half a second after the pointer went back onto the button, so that just the shots of
    // the next half second could make a difference.
    const int fired = shooting->currentBullet;
    engine.RunFor(0.5);
    EXPECT_EQ(shooting->currentBullet, fired);
    EXPECT_EQ(Pose(), std::make_pair(false, true)) << "lowered";
}

// One target and whether shooting it should start the slow motion. `part`, `z` and `onParent` go
// straight to `ZombieAhead`.
struct SlowMotionCase {
    const char* name;
    BodyParts part;
    float z;
    bool onParent;
    bool slowed;
    // GoogleTest finds this by argument lookup and prints the case's name; without it a failure
    // would show the struct's raw bytes.
    friend void PrintTo(const SlowMotionCase& c, std::ostream* out) { *out << c.name; }
};

class SlowMotionRule : public ShootingTest, public ::testing::WithParamInterface<SlowMotionCase> {};

TEST_P(SlowMotionRule, OnlyAFarHeadHitBoxOnTheHitColliderItself) {
    const SlowMotionCase& c = GetParam();
    ZombieAhead(c.part, c.z, c.onParent);
    Arm();
    Hold();
    // `canShoot` turns false with the shot, whether or not a slow motion follows, so both kinds of
    // case are examined in the frame of the shot, before the time scale can climb back.
    ASSERT_TRUE(StepUntil([&] { return !shooting->canShoot; }, 1.0)) << "no shot";
    EXPECT_EQ(Slowed(), c.slowed);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, c.slowed ? 0.2f : 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, c.slowed ? 0.004f : 0.02f);
    // The two cameras swap: in either outcome exactly one of them is active.
    EXPECT_EQ(FollowCamera().IsActiveSelf(), c.slowed);
    EXPECT_EQ(MainCamera().IsActiveSelf(), !c.slowed);
}

// From afar only a head box starts the bullet camera: never the body, a leg or a hand.
INSTANTIATE_TEST_SUITE_P(Table, SlowMotionRule,
                         ::testing::Values(SlowMotionCase{"head 50 ahead", BodyParts::Head, 50, false, true},
                                           SlowMotionCase{"head 30 ahead", BodyParts::Head, 30, false, false},
                                           SlowMotionCase{"body 50 ahead", BodyParts::Body, 50, false, false},
                                           SlowMotionCase{"leg 50 ahead", BodyParts::Leg, 50, false, false},
                                           SlowMotionCase{"hand 50 ahead", BodyParts::Hand, 50, false, false},
                                           SlowMotionCase{"head box on a parent", BodyParts::Head, 50, true, false}),
                         testing_support::CaseName());

TEST_F(ShootingTest, TheTenthShotReloadsAFreshMagazine) {
    // A wall is no head, so the ten shots follow one another at normal speed with no slow motion
    // between them.
    Wall(20);
    Arm();
    Hold();
    ASSERT_TRUE(StepUntil([&] { return reload->IsActiveSelf(); }, 3.0));
    EXPECT_EQ(shooting->currentBullet, 10);
    EXPECT_EQ(LoadedBullets(), 0);
    EXPECT_EQ(IconBrightness(), std::vector<float>(10, 0.0f));
    // Copied before the reload replaces the list, so that old and new bullets can be compared one
    // by one below.
    std::vector<engine::Ref<Bullet>> spent = shooting->bullets;
    // Were the pointer still held, the gun would go on to fire from the new magazine and the
    // counts below would not be full.
    Release();
    engine.RunFor(0.5 + 0.15);
    EXPECT_FALSE(reload->IsActiveSelf());
    EXPECT_EQ(shooting->currentBullet, 0);
    EXPECT_TRUE(shooting->canShoot);
    EXPECT_EQ(LoadedBullets(), 10);
    EXPECT_EQ(IconBrightness(), std::vector<float>(10, 1.0f));
    for (std::size_t i = 0; i < spent.size(); ++i) EXPECT_NE(spent[i], shooting->bullets[i]) << "a new bullet " << i;
}

struct EndCase {
    const char* name;
    float bulletForce;    // the bullet template's: 1 / its flight time in real seconds
    double putAwayAfter;  // real seconds after the shot; below zero: never
    bool lands;           // the slow motion lingers 0.9 s after the bullet lands, else it ends 5 s after the shot
};

class SlowMotionEnd : public ShootingTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SlowMotionEnd, EndsThenClimbsBackToExactlyNormalTime) {
    const EndCase& c = GetParam();
    // Replaced before `ShootAFarHead`, which arms the gun and so has it load its bullets.
    shooting->bullet = BulletTemplate(std::string("Bullet ") + c.name, c.bulletForce);
    ShootAFarHead();
    engine::Ref<GameObject> bullet = shooting->bullets[0]->GetGameObject();
    const double shot = engine::Time::realtimeSinceStartup;
    double landed = -1.0;
    // Runs until the main camera returns; the ten seconds only keep a slow motion that never ends
    // from hanging the test.
    while (!MainCamera().IsActiveSelf() && engine::Time::realtimeSinceStartup - shot < 10.0) {
        // Done before the landing check below, so a bullet put away counts as landed in the same
        // frame.
        if (c.putAwayAfter >= 0 && engine::Time::realtimeSinceStartup - shot >= c.putAwayAfter) bullet->SetActive(false);
        // At the near face of the head's box.
        if (landed < 0 && (!bullet->IsActiveSelf() || bullet->GetTransform().GetPosition().z >= 49.5f))
            landed = engine::Time::realtimeSinceStartup;
        engine.Step();
    }
    ASSERT_TRUE(MainCamera().IsActiveSelf());
    if (c.lands) {
        ASSERT_GE(landed, 0.0) << "the bullet never got there";
        // Both moments are read between frames and can each be late by up to a frame, hence a
        // tolerance in frame lengths.
        EXPECT_NEAR(engine::Time::realtimeSinceStartup - landed, 0.9, 2 * engine.FrameLength());
    } else {
        EXPECT_NEAR(engine::Time::realtimeSinceStartup - shot, 5.0, 3 * engine.FrameLength());
    }
    EXPECT_FALSE(FollowCamera().IsActiveSelf());
    EXPECT_FALSE(Slowed());

    const double climbStart = engine::Time::realtimeSinceStartup;
    engine.RunFor(0.4);
    // The climb starts at the slow scale: 0.2 + 0.4 × 1 = 0.6, which makes the physics step about
    // 0.02 × 0.6 = 0.012. The remaining 0.4 takes as long again, 0.8 s in all.
    EXPECT_NEAR(engine::Time::timeScale, 0.6f, 0.05f) << "half way after 0.4 s at 1 per second";
    EXPECT_NEAR(engine::Time::fixedDeltaTime, 0.02f * engine::Time::timeScale, 1e-6f);
    ASSERT_TRUE(StepUntil([] { return engine::Time::timeScale >= 1.0f; }, 1.0));
    EXPECT_NEAR(engine::Time::realtimeSinceStartup - climbStart, 0.8, 3 * engine.FrameLength());
    // Compared exactly, since a climb that stopped a little past 1, or a physics step left
    // slightly off 0.02, would stay with the game from then on.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime, 0.02f);
}

// A bullet flies on through the hit boxes it was fired at: it has landed once it is put away or
// gets to its aim point.
INSTANTIATE_TEST_SUITE_P(Table, SlowMotionEnd,
                         ::testing::Values(EndCase{"PutAwayOnItsWay", 10, 0.02, true},
                                           EndCase{"ReachesTheHead", 10, -1, true},
                                           EndCase{"NeverArrives", 0, -1, false}),
                         [](const auto& test) { return test.param.name; });

TEST_F(ShootingTest, TheBulletCameraStopsOnTheNearSideOfTheHeadItFollowedTheBulletTo) {
    ShootAFarHead();
    engine::Ref<GameObject> bullet = shooting->bullets[0]->GetGameObject();
    // Larger than any distance in the scene, so the first frame's value replaces it.
    float nearest = 1e9f;
    while (FollowCamera().IsActiveSelf()) {
        engine.Step();
        // Measured from the head's centre at 50. The expected 0.5 + 1.5 × 2 = 3.5 puts the
        // camera's furthest point at z = 46.5.
        nearest = std::min(nearest, 50.0f - FollowCamera().GetTransform().GetPosition().z);
    }
    EXPECT_GT(bullet->GetTransform().GetPosition().z, 60.0f) << "the bullet itself flew on";
    // The hit point is on the near face of the head's box, half a unit before its centre.
    EXPECT_NEAR(nearest, 0.5f + 1.5f * 2.0f, 0.1f) << "1.5 offsets short of the hit point, never past it";
}

TEST_F(ShootingTest, TheBulletCameraStaysUnderScenerySpanningTheBulletsWay) {
    // Between the bullet, which rises from the muzzle to the head, and its camera half a unit above.
    auto& roof = Create("Roof");
    roof.SetActive(false);
    roof.SetLayer(kSceneryLayer);
    roof.GetTransform().SetPosition({0, 2.3f, 35});
    // The roof covers z from 20 to 50 and its underside is at 2.3 - 0.05 = 2.25. The bullet climbs
    // from height 1 to 2, so a camera half a unit above it would pass through the roof once the
    // bullet is higher than 1.75. The scenery layer keeps the roof out of the gun's aim.
    roof.AddComponent<engine::BoxCollider>().size = {4, 0.1f, 30};
    roof.SetActive(true);
    ShootAFarHead();
    float highest = 0.0f;
    while (FollowCamera().IsActiveSelf()) {
        engine.Step();
        const vec3 at = FollowCamera().GetTransform().GetPosition();
        // Heights count only beneath the roof. As `highest` starts at 0, the lower bound checked
        // below also proves that the camera went under it at all.
        if (at.z > 20.0f && at.z < 50.0f) highest = std::max(highest, at.y);
    }
    EXPECT_GT(highest, 1.5f) << "followed the bullet";
    EXPECT_LT(highest, 2.25f) << "never above the roof's underside";
}

TEST_F(ShootingTest, TheHudHidesWhileTheBulletCameraPlays) {
    // Entry 0 of the hint's images is its own and entry 1 is the finger's, so the second value
    // tells whether hiding reached the child.
    const auto shown = [&] {
        return std::make_pair(cross->GetComponent<engine::Image>()->IsEnabled(),
                              hint->GetGameObject().GetComponentsInChildren<engine::Image>()[1]->IsEnabled());
    };
    ShootAFarHead();
    EXPECT_EQ(shown(), std::make_pair(false, false)) << "behind the bullet";
    EXPECT_TRUE(icons[0]->IsEnabled()) << "what the list leaves out stays";
    ASSERT_TRUE(StepUntil([&] { return MainCamera().IsActiveSelf(); }, 6.0));
    EXPECT_EQ(shown(), std::make_pair(true, true)) << "back with the street's view";
}

TEST_F(ShootingTest, DisableComponentInTheBulletCameraShowsTheHudAgain) {
    ShootAFarHead();
    shooting->DisableComponent();
    // The component is removed during the step. The hint must be visible afterwards, because the
    // gun that hid it is no longer there to show it again.
    engine.Step();
    EXPECT_TRUE(hint->IsEnabled());
    EXPECT_FALSE(cross->GetGameObject().IsActiveSelf()) << "the crosshair goes with the gun";
}

TEST_F(ShootingTest, AFarHeadShotWhileTimeClimbsBackPlaysItsSlowMotionAtTheSlowScale) {
    ZombieAhead(BodyParts::Head, 50);
    // Out of the way of the first bullet, which flies on through the first head.
    ZombieAhead(BodyParts::Head, 60, false, "Second Zombie");
    // Taken while the zombie is active, then switched off so that the first shot meets the nearer
    // head and the second head can appear at a chosen moment.
    GameObject& second = *engine::ObjectPath::Find(engine::ActiveScene(), "/Second Zombie").front();
    second.SetActive(false);
    Arm();
    Hold();
    ASSERT_TRUE(StepUntil([&] { return Slowed(); }, 1.0));
    ASSERT_TRUE(StepUntil([&] { return !Slowed(); }, 6.0)) << "the first slow motion ends";
    // Still held: the next head comes into the line of fire while the time scale climbs back.
    second.SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return Slowed(); }, 1.0)) << "a second slow motion";
    // Makes sure that the second shot fell inside the climb, which lasts just 0.8 s; otherwise the
    // test would not cover the overlap.
    ASSERT_LT(engine::Time::timeScale, 1.0f);
    // Long enough to tell: a first climb still running would have raised the scale from 0.2 to
    // about 0.7 by now.
    engine.RunFor(0.5);
    ASSERT_TRUE(Slowed());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.004f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return !Slowed(); }, 6.0));
    ASSERT_TRUE(StepUntil([] { return engine::Time::timeScale >= 1.0f; }, 1.5)) << "and normal time comes back after it";
}

TEST_F(ShootingTest, DuringSlowMotionHoldingNeitherFiresNorMovesTheCrosshair) {
    ZombieAhead(BodyParts::Head, 50);
    Wall(60);  // something to fire at once the head is gone
    Arm();
    Hold();
    ASSERT_TRUE(StepUntil([&] { return Slowed(); }, 1.0));
    const vec3 aimedAt = cross->GetLocalPosition();
    // At the plain gain of 0.2 this drag would carry the crosshair 60 pixels each way, so an
    // unchanged position is no matter of rounding.
    pointer->AddMotion({300, 300}, 40);
    // Still within the slow motion: the bullet needs 0.1 s to land and the view lingers 0.9 s
    // after that.
    engine.RunFor(0.8);
    ASSERT_TRUE(Slowed());
    EXPECT_EQ(cross->GetLocalPosition(), aimedAt);
    EXPECT_EQ(shooting->currentBullet, 1);
    EXPECT_EQ(LoadedBullets(), 9);
}

struct DragCase {
    const char* name;
    glm::vec2 drag;       // pixels of pointer motion
    glm::vec2 crossAt;    // where the crosshair ends up, pixels
    float yaw;            // the gunner's local yaw
};

class Aiming : public ShootingTest, public ::testing::WithParamInterface<DragCase> {};

// The drag is turned into pixels and added to the middle of the screen: (100, 50) × 0.2 = (20,
// 10), which gives (290, 490). A drag of 9000 would move it 1800 pixels, so the crosshair stops at
// the screen's edge and the yaw at 20 degrees either side of 180.
TEST_P(Aiming, TheCrosshairStaysOnScreenAndTheGunnerWithinItsBounds) {
    const DragCase& c = GetParam();
    Arm();
    Hold();
    pointer->AddMotion(c.drag, 20);
    engine.RunFor(0.5);
    const vec3 pixels = cross->GetLocalPosition() * 0.5f;  // the canvas's scale on this screen
    EXPECT_NEAR(pixels.x, c.crossAt.x, 0.01f);
    EXPECT_NEAR(pixels.y, c.crossAt.y, 0.01f);
    const vec3 angles = shooting->GetTransform().GetLocalEulerAngles();
    EXPECT_NEAR(angles.y, c.yaw, 0.5f);
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f) << "level";
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

// The crosshair moves by 0.2 × the drag in pixels: axis (0.1 per pixel) × 10² × the 0.02 s step.
INSTANTIATE_TEST_SUITE_P(Table, Aiming,
                         ::testing::Values(DragCase{"Still", {0, 0}, {270, 480}, 180.0f},
                                           DragCase{"ALittleRight", {100, 50}, {290, 490}, 180.0f + 1.65f},
                                           DragCase{"FarRightAndUp", {9000, 9000}, {540, 960}, 200.0f},
                                           DragCase{"FarLeftAndDown", {-9000, -9000}, {0, 0}, 160.0f}),
                         [](const auto& test) { return test.param.name; });

// One short drag and how far it should carry the crosshair, with the aim assist on or off.
struct GunAssistCase {
    const char* name;
    bool assistOn;
    glm::vec2 drag;   // pixels of pointer motion, towards the head or not
    float moved;      // pixels the crosshair moves
};

class AimAssisted : public ShootingTest, public ::testing::WithParamInterface<GunAssistCase> {};

// A head two units right of the line of fire, 28 pixels right of the crosshair on this screen:
// inside the assist's reach, off the shot's way.
TEST_P(AimAssisted, ADragTowardsAHeadNearTheCrosshairIsSlowedUnlessTheSettingIsOff) {
    const GunAssistCase& c = GetParam();
    // Set before `Arm`, so the gun runs with the chosen setting from its first frame.
    GameSettings::SetAimAssist(c.assistOn);
    ZombieAhead(BodyParts::Head, 50);
    shooting->bullet = BulletTemplate("Bullet", 10);
    engine::Transform& zombie = engine::ObjectPath::Find(engine::ActiveScene(), "/Zombie").front()->GetTransform();
    // `ZombieAhead` puts the head on the line of fire; moving the zombie two units aside lets the
    // shot's way pass the box, so the gun stays quiet and only the drag moves the crosshair.
    zombie.SetPosition({2, 0, 50});
    Arm();
    Hold();
    engine.RunFor(0.1);
    const vec3 before = cross->GetLocalPosition();
    pointer->AddMotion(c.drag, 1);
    engine.Step();
    engine.Step();
    // Half the distance in canvas units is the distance in pixels. Towards the head, 10 pixels of
    // drag give 2 × (1 - 0.4 × 0.3) = 1.76 instead of 2, a gap well above the tolerance of 0.05.
    EXPECT_NEAR(glm::distance(cross->GetLocalPosition(), before) * 0.5f, c.moved, 0.05f);
    EXPECT_EQ(shooting->currentBullet, 0) << "nothing fired";
}

// The plain gain is 0.2 pixels per pixel of drag; 28 pixels from the head, the assist takes off
// 0.4 × (1 - 28 / 40).
INSTANTIATE_TEST_SUITE_P(Table, AimAssisted,
                         ::testing::Values(GunAssistCase{"TowardsTheHead", true, {10, 0}, 2.0f * (1 - 0.4f * 0.3f)},
                                           GunAssistCase{"AssistOff", false, {10, 0}, 2.0f},
                                           GunAssistCase{"AwayFromTheHead", true, {-10, 0}, 2.0f},
                                           GunAssistCase{"FingerStill", true, {0, 0}, 0.0f}),
                         [](const auto& test) { return test.param.name; });

TEST_F(ShootingTest, StillAimingStraightAheadTheGunnerFacesForward) {
    Arm();
    Hold();
    engine.RunFor(0.2);
    // The world direction, not the local yaw of 180: the mount's half turn cancels the gunner's
    // own.
    const vec3 forward = shooting->GetTransform().GetForward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-3f);
}

TEST_F(ShootingTest, DisableComponentHidesTheCrosshairAndRemovesTheGun) {
    Wall(20);
    Arm();
    // This reference empties when the component is destroyed, which the plain `shooting` pointer
    // cannot show.
    engine::Ref<Shooting> gun = *shooting;
    shooting->DisableComponent();
    // The crosshair is hidden at once, within the call, whereas the component itself is gone only
    // after the next step.
    EXPECT_FALSE(cross->GetGameObject().IsActiveSelf());
    engine.Step();
    EXPECT_FALSE(gun);
    Hold();
    engine.RunFor(0.5);
    // Read from the icons, because the gun's own fields went with it. The wall is still there to
    // be fired at, so a gun left working would have blackened some of them.
    EXPECT_EQ(IconBrightness(), std::vector<float>(10, 1.0f)) << "nothing fired";
}

TEST_F(ShootingTest, DisableComponentDuringASlowMotionHandsBackNormalTime) {
    ZombieAhead(BodyParts::Head, 50);
    Arm();
    Hold();
    ASSERT_TRUE(StepUntil([&] { return Slowed(); }, 1.0));
    // Fetched while the gun still exists, since both helpers look the cameras up through it.
    GameObject& mainCamera = MainCamera();
    GameObject& followCamera = FollowCamera();
    shooting->DisableComponent();
    engine.Step();  // the component is gone now, and with it what it pointed at
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::fixedDeltaTime, 0.02f);
    EXPECT_TRUE(mainCamera.IsActiveSelf());
    EXPECT_FALSE(followCamera.IsActiveSelf());
}

}  // namespace
