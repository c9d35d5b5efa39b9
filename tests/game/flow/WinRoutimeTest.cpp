/*
 * Plays the finish of a level from the moment a body enters the trigger zone and checks each stage
 * against the clock. Zone builds the finish with its cameras, door, spawn points and templates,
 * and a test then moves the truck into the trigger with Enter and advances time with Seconds.
 * Counted from the entry, runners appear every 0.2 s up to 1.4 s, the car comes at 2.4 s and the
 * camera drops at 2.6 s, with the win shown after that. The sample times lie between those
 * moments, so changing a delay in the sequence means moving them too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BrokenGlassEffect.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenAnimation.h"
#include "game/enemies/Bullet.h"
#include "game/flow/WinRoutime.h"
#include "game/player/CameraBroke.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/flow/WinScreenFixture.h"

namespace {

using glm::vec3;

constexpr int kFramesPerSecond = 60;
// These are set as positions local to the zone, but the zone stands at the origin, so the tests
// also compare them with world positions.
const vec3 kEndPoint{0, 0, 8};
const vec3 kDoorPoint{0, 3, 14};

// A finish zone 6 units across at the origin, with its camera, door, runners and car, laid out the
// way the finish template lays them out; a truck 30 units short of it; the street's own camera on.
class WinRoutimeTest : public enemy_fixture::EnemyTest {
protected:
    // The street camera carries the same MainCamera tag as the finish camera, which starts
    // inactive; the finish has to switch one off and the other on.
    WinRoutimeTest() {
        engine::RegisterPhysicsTypes();
        auto& street = Create("Street Camera");
        street.tag = "MainCamera";
        street.AddComponent<engine::Camera>();
    }

    // Builds the finish with one runner start for each given point. The references are set by
    // path, so the object names here must match the paths passed to Set.
    WinRoutime& Zone(const std::vector<vec3>& spawnPoints) {
        auto& zone = Create("Finish");
        // Kept inactive until every field is set, so that nothing in the zone starts with a
        // missing reference.
        zone.SetActive(false);
        auto& volume = zone.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        // The box reaches 3 units each way from the origin, so a truck waiting at z -30 is well
        // outside it.
        volume.size = {6, 6, 6};
        auto& camera = Create("Finish Camera", &zone.GetTransform());
        camera.SetActive(false);
        camera.tag = "MainCamera";
        camera.GetTransform().SetLocalPosition({5, 4, 4});
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<engine::BrokenGlassEffect>().SetEnabled(false);
        auto& broke = camera.AddComponent<CameraBroke>();
        Set(broke, "glass", "/Finish/Finish Camera");
        Create("End", &zone.GetTransform()).GetTransform().SetLocalPosition(kEndPoint);
        Create("Door End", &zone.GetTransform()).GetTransform().SetLocalPosition(kDoorPoint);
        Create("Car Start", &zone.GetTransform()).GetTransform().SetLocalPosition({-12, 0, 14});
        auto& door = Create("Door", &zone.GetTransform());
        door.GetTransform().SetLocalPosition({0, 0, 12});
        for (const auto& [wing, swing] : {std::pair{"Left", -90.0f}, std::pair{"Right", 90.0f}}) {
            auto& animation = Create(wing, &door.GetTransform()).AddComponent<engine::TweenAnimation>();
            animation.kind = engine::TweenKind::LocalRotate;
            animation.endValue = {0, swing, 0};
            animation.duration = 0.5f;
            // Without autoplay the wings stay at angle 0 until the finish plays them, which lets
            // the door test tell open from closed.
            animation.autoplay = false;
        }
        std::vector<std::string> points;
        for (std::size_t i = 0; i < spawnPoints.size(); ++i) {
            const std::string name = "Runners " + std::to_string(i);
            Create(name, &zone.GetTransform()).GetTransform().SetLocalPosition(spawnPoints[i]);
            points.push_back("/Finish/" + name);
        }
        auto& finish = zone.AddComponent<WinRoutime>();
        Set(finish, "cam1", "/Finish/Finish Camera");
        Set(finish, "endTruckPoint", "/Finish/End");
        Set(finish, "Door", {"/Finish/Door/Left", "/Finish/Door/Right"});
        // A runner needs no components here: the tests look only at its name, number, position and
        // facing.
        SetTemplate(finish, "zombie", templates.Write("Runner", R"({"name": "Runner"})"));
        // With gravity off, the car's speed comes from the push alone, and a mass of 1000 turns
        // the force into a round number.
        SetTemplate(finish, "car", templates.Write("Rusher", R"({"name": "Rusher", "components": [
            {"type": "Rigidbody", "fields": {"mass": 1000, "useGravity": false}},
            {"type": "BoxCollider", "fields": {"size": [2, 1.5, 4]}}]})"));
        Set(finish, "spawnPoint", "/Finish/Car Start");
        Set(finish, "ZMBspawnPoint", points);
        Set(finish, "zmbEndPoint", "/Finish/Door End");
        Set(finish, "force", 50000);
        zone.SetActive(true);
        return finish;
    }

    // Writes a template field as scene data does, the template coming from the test's own folder.
    static void SetTemplate(engine::Component& component, const std::string& field, const engine::Asset<engine::Template>& asset) {
        // The field is looked up by its registered name and filled through its own load function,
        // so a renamed field fails here instead of leaving the template unset.
        const engine::FieldInfo* info = engine::TypeRegistry::Instance().Of(component)->FindField(field);
        ASSERT_NE(info, nullptr) << field;
        engine::LoadContext load;
        // The hook ignores the requested type and name and always hands over the given asset, so
        // loading does not depend on where the test's folder lies.
        load.asset = [asset](const std::type_info&, const std::string&, engine::LoadContext::AssetOut& out) -> engine::Fault {
            out = asset.value;
            return std::nullopt;
        };
        EXPECT_EQ(info->load(component, asset.name, load), std::nullopt) << field;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one: 2.55 s is 153 frames.
    void Seconds(double seconds) { engine.Step(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }
    // Into the zone, for one physics step at least.
    static void Enter(engine::GameObject& visitor) { visitor.GetTransform().SetPosition({0, 0, 0}); }

    // Looks only at the roots of the active scene, so a runner spawned under the zone or any other
    // parent would not be counted.
    std::vector<engine::GameObject*> Runners() {
        std::vector<engine::GameObject*> found;
        for (engine::Transform* root : engine.ActiveScene().Roots())
            if (root->GetGameObject().name == "Runner") found.push_back(&root->GetGameObject());
        return found;
    }
    // Reads the flag through the registered field's save function, the way scene data would be
    // written.
    static bool Won(const WinRoutime& finish) {
        bool win = false;
        engine::TypeRegistry::Instance().Of(finish)->FindField("win")->save(finish, {}).get_to(win);
        return win;
    }
    engine::GameObject& StreetCamera() { return At("/Street Camera"); }
    engine::GameObject& FinishCamera() { return At("/Finish/Finish Camera"); }

    // Member initialisers run before the constructor body, so the screen that receives the win
    // exists before any test can build a zone.
    UIInstance& screen = win_screen::Bare();
};

TEST_F(WinRoutimeTest, TheTruckRollsToItsEndPointWhileTheViewCutsToTheFinishCamera) {
    WinRoutime& finish = Zone({{10, 1, 20}});
    auto& road = Create("Road");
    PlayerTruck& truck = Truck({0, 0, -30});
    engine::GameObject& body = truck.GetGameObject();
    body.GetTransform().SetParent(&road.GetTransform(), true);
    auto& car = Create("Enemy Car");
    // Cars listed in SpawnManager are expected to be switched off at the entry, so the list must
    // be filled before the truck goes in.
    SpawnManager::cars.emplace_back(&car);
    Seconds(0.1);
    body.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 8});  // driving
    Enter(body);
    engine.Step(2);
    EXPECT_TRUE(Won(finish));
    EXPECT_EQ(body.GetComponent<PlayerTruck>(), nullptr) << "only the finish moves the truck now";
    EXPECT_EQ(body.GetTransform().GetParent(), nullptr);
    EXPECT_FALSE(car.IsActiveSelf());
    EXPECT_FALSE(StreetCamera().IsActiveSelf());
    EXPECT_TRUE(FinishCamera().IsActiveSelf());
    Seconds(1.8);
    EXPECT_NEAR(glm::distance(body.GetTransform().GetPosition(), kEndPoint), 0.0f, 1e-3f);
    // The truck entered with a speed of 8; if that were left on the body, one more second would
    // carry it far from the end point.
    Seconds(1.0);
    EXPECT_NEAR(glm::distance(body.GetTransform().GetPosition(), kEndPoint), 0.0f, 1e-3f) << "and it stops there";
}

TEST_F(WinRoutimeTest, TheDoorClosesAsTheTruckArrives) {
    Zone({{10, 1, 20}});
    PlayerTruck& truck = Truck({0, 0, -30});
    Seconds(0.1);
    Enter(truck.GetGameObject());
    engine::Transform& left = At("/Finish/Door/Left").GetTransform();
    engine::Transform& right = At("/Finish/Door/Right").GetTransform();
    Seconds(1.7);
    EXPECT_NEAR(left.GetLocalEulerAngles().y, 0.0f, 1e-3f) << "still open while the truck rolls";
    EXPECT_NEAR(right.GetLocalEulerAngles().y, 0.0f, 1e-3f);
    // Reaches 2.7 s after the entry, which leaves time for the truck's roll and the half-second
    // swing.
    Seconds(1.0);
    // Angles read back between 0 and 360, so the left wing's end value of -90 appears as 270.
    EXPECT_NEAR(left.GetLocalEulerAngles().y, 270.0f, 0.01f) << "both wings swung shut";
    EXPECT_NEAR(right.GetLocalEulerAngles().y, 90.0f, 0.01f);
}

TEST_F(WinRoutimeTest, OneSpawnPointSendsAllSevenRunnersFifthsOfASecondApart) {
    Zone({{10, 1, 20}});
    PlayerTruck& truck = Truck({0, 0, -30});
    Seconds(0.1);
    Enter(truck.GetGameObject());
    engine.Step();  // the entry step
    // Samples then fall at 0.3, 0.5, 0.7 s and so on. The first sees the runner of 0.2 s, the
    // seventh, at 1.5 s, sees the one of 1.4 s, and the eighth shows that no more come.
    Seconds(0.1);   // the counts are taken between two runners
    std::vector<std::size_t> counts;
    for (int tick = 1; tick <= 8; ++tick) {
        Seconds(0.2);
        counts.push_back(Runners().size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 7}));
    const engine::GameObject& last = *Runners().back();
    EXPECT_NEAR(last.GetTransform().GetPosition().y, 1.0f - 0.75f, 1e-4f) << "lowered by 0.75, and it keeps that height";
    // The last runner starts at 1.4 s and runs for three seconds, so it arrives at about 4.4 s;
    // this wait ends at about 4.7 s.
    Seconds(3.0);
    for (const engine::GameObject* runner : Runners())
        EXPECT_NEAR(glm::distance(runner->GetTransform().GetPosition(), vec3{kDoorPoint.x, 0.25f, kDoorPoint.z}), 0.0f, 1e-3f)
            << "at the door, at its own height";
}

// Each runner turns to the door from wherever it starts within a fifth of a second, long before
// its run of three seconds ends, and runs facing it.
TEST_F(WinRoutimeTest, TheRunnersTurnToFaceTheDoorBeforeTheyRun) {
    // Points on both sides of the door and beyond it need different turns, so a fixed facing could
    // not pass for all of them.
    Zone({{10, 1, 20}, {-10, 1, 20}, {0, 1, 40}});
    PlayerTruck& truck = Truck({0, 0, -30});
    Seconds(0.1);
    Enter(truck.GetGameObject());
    engine.Step();
    Seconds(1.4 + 0.25);  // the last runner came 0.25 s ago
    ASSERT_EQ(Runners().size(), 7u);
    for (const engine::GameObject* runner : Runners()) {
        const engine::Transform& body = runner->GetTransform();
        // The door point is taken at the runner's own height, which keeps the direction level.
        const vec3 toDoor = vec3{kDoorPoint.x, body.GetPosition().y, kDoorPoint.z} - body.GetPosition();
        // Close to the door the direction shrinks towards zero length and normalising it would
        // mean nothing, so the runner must still be on its way.
        ASSERT_GT(glm::length(toDoor), 1.0f) << "still running";
        EXPECT_GT(glm::dot(body.GetForward(), glm::normalize(toDoor)), 0.9999f) << "facing the door";
    }
}

TEST_F(WinRoutimeTest, TheCameraDropsAtTwoPointSixSecondsWhetherOrNotTheRushHasArrived) {
    Zone({{10, 1, 20}, {-10, 1, 20}, {0, 1, 40}});
    PlayerTruck& truck = Truck({0, 0, -30});
    Seconds(0.1);
    Enter(truck.GetGameObject());
    engine.Step();
    engine::Transform& camera = FinishCamera().GetTransform();
    // Stops between the car's arrival at 2.4 s and the drop at 2.6 s.
    Seconds(2.55);
    EXPECT_EQ(camera.GetLocalPosition().y, 4.0f) << "not yet";
    ASSERT_EQ(Runners().size(), 7u);
    // Unlike the runners, which are scene roots, the car is spawned as a child of the zone, hence
    // the path under Finish.
    EXPECT_EQ(At("/Finish/Rusher").GetTransform().GetParent(), &At("/Finish").GetTransform()) << "the car came at 2.4 s";
    Seconds(0.2);
    EXPECT_LT(camera.GetLocalPosition().y, 4.0f) << "dropping from 2.6 s";
    // The first runner, out at 0.2 s, needs until about 3.2 s, so at 2.75 s the drop cannot have
    // been triggered by an arrival.
    for (const engine::GameObject* runner : Runners())
        EXPECT_GT(glm::distance(runner->GetTransform().GetPosition(), vec3{kDoorPoint.x, 0.25f, kDoorPoint.z}), 0.1f)
            << "no runner has reached the door";
    Seconds(1.0);
    EXPECT_EQ(win_screen::TakeWins(screen), 1);
}

TEST_F(WinRoutimeTest, TheCarIsTurnedToTheDoorAndPushedOnceAtItsForward) {
    Zone({{10, 1, 20}});
    PlayerTruck& truck = Truck({0, 0, -30});
    Seconds(0.1);
    Enter(truck.GetGameObject());
    // Leaves about 0.2 s after the car's arrival for it to be turned and pushed.
    Seconds(2.6);
    const engine::GameObject& car = At("/Finish/Rusher");
    // Heights are set to 0 on both ends, which gives (12, 0, 0) and so a direction straight along
    // x.
    const vec3 toDoor = glm::normalize(vec3{kDoorPoint.x, 0, kDoorPoint.z} - vec3{-12, 0, 14});
    EXPECT_NEAR(glm::dot(car.GetTransform().GetForward(), toDoor), 1.0f, 1e-3f);
    // 50 000 over one 0.02 s step on 1000 kg: 1 unit per second, and no more after.
    const vec3 velocity = car.GetComponent<engine::Rigidbody>()->GetVelocity();
    EXPECT_NEAR(glm::length(velocity), 1.0f, 0.05f);
    // Half a second is 25 physics steps; a force applied on each would add about 25 units per
    // second, so an unchanged speed proves a single push.
    Seconds(0.5);
    EXPECT_NEAR(glm::length(car.GetComponent<engine::Rigidbody>()->GetVelocity()), 1.0f, 0.05f);
}

TEST_F(WinRoutimeTest, ASecondEntryOfTheTruckChangesNothing) {
    WinRoutime& finish = Zone({{10, 1, 20}});
    PlayerTruck& truck = Truck({0, 0, -30});
    engine::GameObject& body = truck.GetGameObject();
    body.AddComponent<engine::SphereCollider>().radius = 0.5f;  // a second collider entering with it
    Seconds(0.1);
    Enter(body);
    Seconds(0.5);
    // The street camera back on and the truck out and in again: the finish does not start over.
    StreetCamera().SetActive(true);
    body.GetTransform().SetPosition({0, 0, -30});
    // Three frames are 0.05 s, enough for a physics step of 0.02 s to notice that the truck has
    // left before it comes back.
    engine.Step(3);
    Enter(body);
    Seconds(4.0);
    EXPECT_TRUE(Won(finish));
    // A second start would cut to the finish camera again and switch this one off.
    EXPECT_TRUE(StreetCamera().IsActiveSelf());
    // Starting over would send another seven and make fourteen.
    EXPECT_EQ(Runners().size(), 7u);
    EXPECT_EQ(win_screen::TakeWins(screen), 1);
}

class WinRoutimeVisitorTest : public WinRoutimeTest, public testing::WithParamInterface<const char*> {
protected:
    // A body passing through the zone that is not the truck.
    engine::GameObject& Visitor(const std::string& kind) {
        // The zombie gets a kinematic body and an extra head collider, so more than one of its
        // colliders can enter the zone.
        if (kind == "zombie") {
            Zombie& zombie = Enemy<Zombie>("Zombie", ObjectType::Zombie, {0, 0, -30});
            zombie.GetGameObject().AddComponent<engine::BoxCollider>().size = {1, 2, 1};
            zombie.GetGameObject().AddComponent<engine::Rigidbody>().SetKinematic(true);
            zombie.GetGameObject().SetActive(true);
            HitBox(zombie, "Head", BodyParts::Head, {0, 1.7f, 0});
            return zombie.GetGameObject();
        }
        auto& object = Create(kind);
        object.GetTransform().SetPosition({0, 0, -30});
        object.AddComponent<engine::BoxCollider>().size = {2, 1.5f, 4};
        object.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        // The tag or the Bullet component is the only difference between these bodies; a crate
        // gets neither and is simply an unknown object.
        if (kind == "zombie car") object.tag = "ZombieCar";
        if (kind == "bullet") object.AddComponent<Bullet>();
        return object;
    }
};

TEST_P(WinRoutimeVisitorTest, AnythingButTheTruckIsIgnored) {
    WinRoutime& finish = Zone({{10, 1, 20}});
    // A real truck is in the scene but stays far outside, so the finish must judge the body that
    // enters, not whether a truck exists.
    Truck({0, 0, -60});
    Seconds(0.1);
    Enter(Visitor(GetParam()));
    // Past the first runner, the car and the camera drop, so a sequence started by mistake would
    // have shown itself by now.
    Seconds(3.0);
    EXPECT_FALSE(Won(finish));
    EXPECT_TRUE(Runners().empty());
    EXPECT_TRUE(StreetCamera().IsActiveSelf());
    EXPECT_FALSE(FinishCamera().IsActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Visitors, WinRoutimeVisitorTest, testing::Values("zombie", "zombie car", "bullet", "crate"),
                         [](const auto& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "zombie car" becomes "zombiecar".
                             std::string name = param.param;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
