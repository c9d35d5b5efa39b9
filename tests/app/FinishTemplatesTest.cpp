/*
 * Plays the finish, barrel and obstacle templates in a small physics world and checks the outcome
 * after a fixed number of engine steps. The fixture lays the ground and builds a plain truck by
 * hand, and the follow camera comes with that truck, so a test must create the truck before it
 * asks for the main camera. Each test then places its templates, steps the engine and reads the
 * result from the scene, the static zombie tallies or the haptics log. Short-lived events are
 * watched frame by frame, because the end state no longer shows them.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "app/Runtime.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ProjectFiles.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BrokenGlassEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterDropsEffect.h"
#include "engine/services/Haptics.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/SetupedZombie.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/player/CameraMoving.h"
#include "game/player/PlayerTruck.h"
#include "game/world/Barrel.h"
#include "game/world/Obstacle.h"
#include "game/world/ParticleHolder.h"
#include "game/world/SpawnManager.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/game/flow/WinScreenFixture.h"
#include "tests/game/support/ProjectWorldTest.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace {

using glm::vec3;

// Both Seconds and the frame loops count one engine step as a sixtieth of a second.
constexpr int kFramesPerSecond = 60;
const vec3 kWinPoint{0, 0, 40};

// The project's finish, barrel and obstacle templates on flat ground, with the project's layers
// and layer matrix, a plain truck driving at 8 units a second and the street's follow camera on it.
class FinishTemplatesTest : public testing_support::ProjectWorldTest {
protected:
    // The holder gets its blood effect while its object is inactive, so it is complete by the time
    // it wakes. The ground is one unit thick and centred at -0.5, which puts its top at y = 0,
    // where the tests place things.
    FinishTemplatesTest() {
        horde::RegisterAllTypes();
        auto& effects = Create("effects");
        effects.SetActive(false);
        effects.AddComponent<ParticleHolder>()._bloodEffect = Load("effects/Blood");
        effects.SetActive(true);
        Ground({0, -0.5f, 0}, {80, 1, 160});
    }

    // The position is set after the copy is attached, so it is a world position even when a parent
    // is given.
    engine::GameObject& Spawn(const std::string& name, vec3 position, engine::Transform* parent = nullptr) {
        engine::GameObject& copy = engine::Instantiate(*Load(name), parent);
        copy.GetTransform().SetPosition(position);
        return copy;
    }
    // Driving along +Z on the Player layer; the follow camera behind it.
    engine::GameObject& Truck(vec3 position) {
        auto& truck = Create("Truck");
        // Stays inactive until the layer, body, children and speed are all set, so no component
        // starts on a half-built truck.
        truck.SetActive(false);
        truck.tag = "Truck";
        truck.SetLayer(engine::Layers::FromName("Player").value());
        truck.GetTransform().SetPosition(position);
        auto& box = truck.AddComponent<engine::BoxCollider>();
        box.size = {2.2f, 1.5f, 5.2f};
        // Half the height of 1.5, so the box's underside is level with the truck's own position.
        // The nose is 2.6 ahead of it.
        box.center = {0, 0.75f, 0};
        truck.AddComponent<engine::Rigidbody>().SetMass(2500);
        truck.AddComponent<engine::MeshRenderer>();
        Create("Fire", &truck.GetTransform()).SetActive(false);
        Create("Wreck", &truck.GetTransform()).SetActive(false);
        auto& player = truck.AddComponent<PlayerTruck>();
        player.speed = 400;  // 8 units a second at the physics step of 0.02
        truck.SetActive(true);
        Spawn("FollowCamera", position).GetComponent<CameraMoving>()->t = &truck.GetTransform();
        return truck;
    }
    // The cast cuts off the fraction, so the added half rounds to the nearest step: 0.2 s gives
    // 12.5, cut to 12 steps.
    void Seconds(double seconds) { engine.Step(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }
    // Looks at the scene's top-level objects only, by exact name; the result is empty when none
    // match.
    std::vector<engine::GameObject*> Roots(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* root : engine.ActiveScene().Roots())
            if (root->GetGameObject().name == name) found.push_back(&root->GetGameObject());
        return found;
    }
};

TEST_F(FinishTemplatesTest, TheTruckRollsIntoTheYardTheGateShutsOnTheRushAndTheCameraFallsOver) {
    UIInstance& screen = win_screen::Bare();
    auto& point = Create("Win Point");
    point.GetTransform().SetPosition(kWinPoint);
    engine::GameObject& zone = engine::Instantiate(*Load("WinZone"), &point.GetTransform());
    engine::GameObject& truck = Truck({0, 0, 20});
    // Kept from before the run, because the finish camera takes over later and the check below
    // needs the street's own camera.
    engine::GameObject& street = engine::Camera::Main()->GetGameObject();
    engine::GameObject& finish = zone.GetTransform().Find("Camera Mast/Finish Camera")->GetGameObject();
    const engine::Transform& door = *zone.GetTransform().Find("Door Point");
    // The effect removes itself once it has burnt out.
    const engine::Ref<engine::GameObject> blast = &zone.GetTransform().Find("Gate/Left Hinge/Left Wing/Sparks")->GetGameObject();
    int wins = 0;
    // Starts above any real distance, so if the car never appears the check on it fails.
    float nearest = 1e9f;  // of the car to the door point
    bool blasted = false;
    // The truck starts 20 units before the win point; at 8 units a second that is about 2.5 s,
    // which leaves over six of the nine seconds for the gate, the rush and the camera's fall.
    for (int frame = 0; frame < 9 * kFramesPerSecond; ++frame) {
        engine.Step();
        // Summed over all frames, so a second win at any moment would break the count of one.
        wins += win_screen::TakeWins(screen);
        if (const engine::Transform* car = zone.GetTransform().Find("Finish Car"))
            nearest = std::min(nearest, glm::distance(car->GetPosition(), door.GetPosition()));
        // Remembers a blast seen in any frame. The reference is tested first because the effect
        // may already be gone.
        blasted |= blast && blast->IsActiveInHierarchy();
    }
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(street.IsActiveSelf());
    EXPECT_TRUE(finish.IsActiveInHierarchy());
    EXPECT_TRUE(finish.GetComponent<engine::BrokenGlassEffect>()->IsEnabled());
    EXPECT_NEAR(finish.GetTransform().GetLocalPosition().y, 0.0f, 1e-3f) << "down on the mast's foot";
    // 270 degrees is the same quarter turn as -90.
    EXPECT_NEAR(finish.GetTransform().GetLocalEulerAngles().z, 270.0f, 0.01f) << "lying on its side";
    EXPECT_EQ(truck.GetComponent<PlayerTruck>(), nullptr);
    const vec3 end = zone.GetTransform().Find("End")->GetPosition();
    EXPECT_NEAR(glm::distance(truck.GetTransform().GetPosition(), end), 0.0f, 1e-3f) << "stopped in the yard";
    for (const char* hinge : {"Gate/Left Hinge", "Gate/Right Hinge"})
        EXPECT_NEAR(glm::angle(zone.GetTransform().Find(hinge)->GetLocalRotation()), 0.0f, 1e-3f) << hinge << " shut";
    const std::vector<engine::GameObject*> runners = Roots("Finish Runner");
    ASSERT_EQ(runners.size(), 7u);
    // The tally is static, so this also relies on it being zero when the test starts.
    EXPECT_EQ(SpawnManager::spawnedZombies, 7) << "the rush takes part in the tally";
    const vec3 gate = door.GetPosition();
    for (const engine::GameObject* runner : runners) {
        EXPECT_EQ(runner->GetComponent<SetupedZombie>()->zombieState, ZombieDoState::Atacking);
        // Heights are zeroed on both sides, so only the distance along the ground counts.
        EXPECT_NEAR(glm::distance(vec3{runner->GetTransform().GetPosition().x, 0, runner->GetTransform().GetPosition().z},
                                  vec3{gate.x, 0, gate.z}), 0.0f, 1e-3f) << "at the gate";
    }
    EXPECT_LT(nearest, 1.5f) << "the car rushed the gate, through the runners";
    EXPECT_TRUE(blasted) << "and the gate blasted it";
}

TEST_F(FinishTemplatesTest, AShotBarrelBlowsUpAZombieStandingByAndShakesTheView) {
    engine::GameObject& truck = Truck({0, 0, -30});
    // The truck is here for the camera it brings. Standing still, it gives the camera no movement
    // to follow, so a changed view points to the blast.
    truck.GetComponent<PlayerTruck>()->speed = 0;
    engine::GameObject& barrel = Spawn("props/Barrel", {3, 0, 10});
    // About 1.8 units from the barrel and 1.5 to the side of the bullet's line at x = 3, so it is
    // the blast that must kill it.
    engine::GameObject& zombie = Spawn("zombies/Normal", {4.5f, 0, 11});
    Seconds(0.2);
    const glm::quat view = engine::Camera::Main()->GetTransform().GetRotation();
    auto& bullet = Create("Bullet");
    bullet.SetActive(false);
    bullet.SetLayer(engine::Layers::FromName("Bullet").value());
    bullet.GetTransform().SetPosition({3, 0.5f, 0});
    bullet.AddComponent<engine::SphereCollider>().radius = 0.05f;
    auto& flight = bullet.AddComponent<engine::Rigidbody>();
    flight.SetUseGravity(false);
    bullet.AddComponent<Bullet>();
    bullet.SetActive(true);
    // Ten units at 60 a second take about 0.17 s, so the half second below covers the flight and
    // leaves time for the blast.
    flight.SetVelocity({0, 0, 60});
    Seconds(0.5);
    EXPECT_FALSE(barrel.IsActiveSelf());
    EXPECT_EQ(zombie.GetComponent<Zombie>()->_aliveState, AliveState::Dead);
    EXPECT_EQ(SpawnManager::killedZombies, 1);
    EXPECT_NE(engine::Camera::Main()->GetTransform().GetRotation(), view);
    EXPECT_TRUE(std::ranges::any_of(engine::Haptics::Current().Requests(),
                                    [](const engine::HapticRequest& buzz) { return buzz.type == engine::HapticType::Warning; }));
    EXPECT_EQ(engine::Camera::Main()->GetComponent<engine::WaterDropsEffect>()->GetDrops().size(), 1u);
}

// The parameter is the ending of the template's name: "Large" loads props/ObstacleLarge.
class ObstacleTemplateTest : public FinishTemplatesTest, public testing::WithParamInterface<const char*> {};

TEST_P(ObstacleTemplateTest, ShudderWhenTheTruckRamsThem) {
    engine::GameObject& obstacle = Spawn(std::string("props/Obstacle") + GetParam(), {0, 0, 8});
    Truck({0, 0, 0});
    const vec3 stood = obstacle.GetTransform().GetPosition();
    bool shook = false;
    // The truck's nose starts 5.4 units from the obstacle's centre, under 0.7 s of driving, so two
    // seconds are ample; the loop ends at the first movement.
    for (int frame = 0; frame < 2 * kFramesPerSecond && !shook; ++frame) {
        engine.Step();
        // Compared exactly, so the slightest shift counts, and the obstacle has to stand still
        // until it is hit.
        shook = obstacle.GetTransform().GetPosition() != stood;
    }
    EXPECT_TRUE(shook);
}

// The last argument names each case after its size instead of its index.
INSTANTIATE_TEST_SUITE_P(Sizes, ObstacleTemplateTest,
                         testing::Values("Large", "Medium", "Small"), [](const auto& param) { return std::string(param.param); });

}  // namespace
