/*
 * Fires real bullets at a wheel hung under a weightless body and checks, hit by hit, its remaining
 * count, its colour and whether it has come loose. The fixture builds the rig and wheel and runs
 * one frame; the tests then shoot and read the component's state back. The parameterised test
 * follows a table of expected colours, while the last test drives the body away from a wheel that
 * has already come off.
 */
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/WheelCollision.h"
#include "tests/game/world/CarFixture.h"

namespace {

using engine::Color;

// Given to the wheel and also used for the expected values; the colours in a WheelCase are indices
// into this list.
const std::vector<Color> kColours = {{0.1f, 0.1f, 0.1f, 1}, {0.5f, 0.3f, 0.1f, 1}, {0.7f, 0.2f, 0.1f, 1}, {1, 0, 0, 1}};

struct WheelCase {
    const char* name;
    int shootsToBreak;
    // The wheel's colour after each hit; none while it still shows its material's own.
    std::vector<std::optional<int>> colours;
    int breaksAtHit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WheelCase.
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

// A weightless body with a wheel rig below it and, on the rig, the shootable wheel.
class WheelCollisionTest : public car_fixture::CarTest, public testing::WithParamInterface<WheelCase> {
protected:
    WheelCollision& Wheel(int shootsToBreak) {
        auto& body = Create("Body");
        // Kept inactive until every part is in place, so that the components first become active
        // with their fields filled in.
        body.SetActive(false);
        body.GetTransform().SetPosition({0, 5, 0});
        body.AddComponent<engine::BoxCollider>().size = {1.8f, 0.6f, 4.2f};
        body.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        auto& rig = Create("Rig", &body.GetTransform());
        rig.GetTransform().SetLocalPosition({-1.5f, -0.2f, 1.3f});
        rig.AddComponent<engine::WheelCollider>();
        auto& wheel = Create("Wheel", &rig.GetTransform());
        wheel.AddComponent<engine::BoxCollider>().size = {0.3f, 0.6f, 0.6f};
        wheel.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>());
        auto& collision = wheel.AddComponent<WheelCollision>();
        // The rig is given by scene path, so it must already exist and the names passed to Create
        // must match.
        Set(collision, "WCol", "/Body/Rig");
        collision.wheelColor = kColours;
        collision.shootsToBreak = shootsToBreak;
        body.SetActive(true);
        engine.Step();
        return collision;
    }

    // A bullet from the side into the wheel; once it has struck it is put away, so that it cannot
    // fall back onto the wheel as debris.
    void Shoot(WheelCollision& wheel) {
        const glm::vec3 at = wheel.GetTransform().GetPosition();
        engine::GameObject& bullet = FireBullet(at + glm::vec3(-2, 0, 0), at);
        for (int frame = 0; frame < 30 && bullet.GetComponent<Bullet>(); ++frame) engine.Step();
        // A failed assertion here leaves only Shoot; the calling test carries on.
        ASSERT_EQ(bullet.GetComponent<Bullet>(), nullptr) << "the bullet missed the wheel";
        bullet.SetActive(false);
    }
};

TEST_P(WheelCollisionTest, ShowsTheNextDamageColourPerHitAndComesOffAtTheLast) {
    const WheelCase& c = GetParam();
    WheelCollision& wheel = Wheel(c.shootsToBreak);
    auto& renderer = *wheel.GetComponent<engine::MeshRenderer>();
    for (std::size_t hit = 0; hit < c.colours.size(); ++hit) {
        Shoot(wheel);
        const int hits = static_cast<int>(hit) + 1;
        // Colours go by the hits left: with four colours, 3 left shows index 1 and 1 left shows
        // index 3. At 0 left the index stays at 3.
        EXPECT_EQ(Get(wheel, "shootsToBreak"), c.shootsToBreak - hits);
        if (c.colours[hit]) {
            ASSERT_TRUE(renderer.HasOwnMaterial()) << "hit " << hits;
            EXPECT_EQ(renderer.GetMaterial().GetColor("Color"), kColours[static_cast<std::size_t>(*c.colours[hit])]) << "hit " << hits;
        } else {
            EXPECT_FALSE(renderer.HasOwnMaterial()) << "hit " << hits;
        }
        const bool off = hits >= c.breaksAtHit;
        EXPECT_EQ(wheel.GetTransform().GetParent() == nullptr, off) << "hit " << hits;
        EXPECT_EQ(wheel.WCol->GetTransform().GetParent() == nullptr, off) << "hit " << hits;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelCollisionTest,
    testing::Values(WheelCase{"FourColoursFourHits", 4, {1, 2, 3, 3}, 4},
                    // More hits than colours: nothing shows until the hits left fall to the colours.
                    WheelCase{"FourColoursSixHits", 6, {std::nullopt, 0, 1, 2, 3, 3}, 6}),
    [](const testing::TestParamInfo<WheelCase>& param) { return param.param.name; });

TEST_F(WheelCollisionTest, AWheelLeftBehindStaysWhereItCameOff) {
    // One hit is enough to take this wheel off.
    WheelCollision& wheel = Wheel(1);
    Shoot(wheel);
    const glm::vec3 left = wheel.GetTransform().GetPosition();
    At("/Body").GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 10});
    engine.RunFor(0.5);
    EXPECT_NEAR(glm::distance(wheel.GetTransform().GetPosition(), left), 0.0f, 1e-4f);
    // Half a second at 10 units per second is about 5 units, so 4 leaves some slack.
    EXPECT_GT(At("/Body").GetTransform().GetPosition().z, 4.0f);
}

}  // namespace
