/*
 * Drops differently shaped colliders onto the ground and checks the height at which their origin
 * comes to rest, which shows that size, scale, offset and direction all reach the physics shape.
 * Each table row carries a function that adds its collider to the test's object. The object stays
 * inactive until its position, scale, collider and body are all set. A last test checks that a
 * mesh with too few vertices is logged and kept out of the world.
 */
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

struct ShapeCase {
    const char* name;
    std::function<void(engine::GameObject&)> build;
    glm::vec3 scale;
    // Below 0 when the collider sits far enough above the origin.
    float restingHeight;  // of the object's origin, on ground at y = 0
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTest : public PhysicsTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, RestsOnItsLowestPoint) {
    Ground();
    engine::GameObject& object = Create("shape");
    object.SetActive(false);
    object.GetTransform().SetPosition({0, 3, 0});
    object.GetTransform().SetLocalScale(GetParam().scale);
    // The build functions write collider fields without calling Refresh. That works because the
    // object is still inactive and the shape is taken up on activation.
    GetParam().build(object);
    object.AddComponent<engine::Rigidbody>();
    object.SetActive(true);
    // 150 steps of 0.02 s are 3 s, time to fall from y = 3 and settle.
    Steps(150);
    // Bullet keeps resting shapes within a few hundredths of the surface.
    EXPECT_NEAR(object.GetTransform().GetPosition().y, GetParam().restingHeight, 0.03f);
}

std::vector<glm::vec3> CubeCorners(float half) {
    std::vector<glm::vec3> corners;
    // Each bit of i picks the sign on one axis: bit 0 for x, bit 1 for y, bit 2 for z. For i = 5
    // the corner is (half, -half, half).
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    return corners;
}

const glm::vec3 kUnit{1.0f};

// Each height is the distance from the origin down to the lowest point: 0.6 / 2 = 0.3 for the box,
// and 1 for the default box doubled by its scale.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    testing::Values(
        ShapeCase{"Box", [](engine::GameObject& o) { o.AddComponent<engine::BoxCollider>().size = {1, 0.6f, 1}; }, kUnit, 0.3f},
        ShapeCase{"ScaledBox", [](engine::GameObject& o) { o.AddComponent<engine::BoxCollider>(); }, {2, 2, 2}, 1.0f},
        ShapeCase{"Sphere", [](engine::GameObject& o) { o.AddComponent<engine::SphereCollider>().radius = 0.4f; }, kUnit, 0.4f},
        ShapeCase{"OffCentreBox",
                  [](engine::GameObject& o) {
                      auto& box = o.AddComponent<engine::BoxCollider>();
                      // The default box's underside is now 0.5 above the origin, so with that face
                      // on the ground the origin lies at -0.5.
                      box.center = {0, 1, 0};
                  },
                  kUnit, -0.5f},
        ShapeCase{"LyingCapsule",
                  [](engine::GameObject& o) {
                      auto& capsule = o.AddComponent<engine::CapsuleCollider>();
                      capsule.radius = 0.25f;
                      // Lays the capsule on its side, so it rests at its radius and not at half
                      // its height.
                      capsule.direction = 0;
                  },
                  kUnit, 0.25f},
        ShapeCase{"ConvexMesh", [](engine::GameObject& o) { o.AddComponent<engine::MeshCollider>().vertices = CubeCorners(0.7f); },
                  kUnit, 0.7f}),
    CaseName<ShapeCase>);

TEST_F(PhysicsTest, MeshWithTooFewVerticesIsLoggedAndLeftOut) {
    engine::GameObject& object = Create("rock");
    object.SetActive(false);
    object.AddComponent<engine::MeshCollider>().vertices = {{0, 0, 0}, {1, 0, 0}};
    object.SetActive(true);
    EXPECT_FALSE(object.GetComponent<engine::Collider>()->IsInWorld());
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    // The message names the collider type, the object and the vertex count.
    EXPECT_NE(engine::Log::Lines()[0].find("MeshCollider on 'rock' has 2 vertices"), std::string::npos);
}

}  // namespace
}  // namespace physics_test
