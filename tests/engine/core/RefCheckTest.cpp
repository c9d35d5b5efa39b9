#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

// Debug and asan builds stop on a Ref that points at nothing with one line that says what it was;
// release builds do not check.
#ifdef NDEBUG
TEST(RefCheckDeathTest, OnlyDebugAndAsanBuildsCheck) { GTEST_SKIP() << "release builds do not check a Ref"; }
#else
class RefCheckDeathTest : public testing_support::EngineTest {};

TEST_F(RefCheckDeathTest, ANullRefStopsWithItsType) {
    const engine::Ref<engine::Transform> none;
    EXPECT_DEATH(none->GetPosition(), "^engine: null Ref<engine::Transform> dereferenced\n$");
}

TEST_F(RefCheckDeathTest, AStaleRefStopsWithTheTypeAndThePathOfWhatItPointedAt) {
    engine::GameObject& truck = Create("Truck");
    engine::GameObject& gun = Create("Gun", &truck.GetTransform());
    const engine::Ref<engine::Transform> aim = gun.GetTransform();
    const engine::Ref<engine::GameObject> mount = gun;
    engine::Destroy(truck);
    engine.Step();
    EXPECT_DEATH(aim->GetPosition(),
                 "^engine: stale Ref<engine::Transform> dereferenced: its target, engine::Transform on '/Truck/Gun', is destroyed\n$");
    EXPECT_DEATH((*mount).SetActive(true),
                 "^engine: stale Ref<engine::GameObject> dereferenced: its target, the object '/Truck/Gun', is destroyed\n$");
}
#endif

}  // namespace
