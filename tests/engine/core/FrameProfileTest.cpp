/*
 * Checks that a FrameProfile books time to the part of the frame that spent it. One worker
 * component or one system spins for a known time in a chosen place, the engine runs with the
 * profile attached, and the largest share has to be the one for that place. Where a test picks the
 * place of work, it does so before the first Step, because the worker's Start reads the choice.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/System.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::FrameProfile;
using Pass = FrameProfile::Pass;

// Work of a known least length: it holds the thread until the clock has moved on this far. Long
// enough that no other pass of a frame comes near it, however the machine is loaded.
constexpr std::chrono::milliseconds kWork{20};
// The same length as kWork, in the unit the profile reports; change both together.
constexpr double kWorkSeconds = 0.020;

// Spins on the clock type the profile itself exposes, so the least length holds by that clock.
void Work() {
    const auto until = FrameProfile::Clock::now() + kWork;
    while (FrameProfile::Clock::now() < until) {
    }
}

// Update to LateUpdate and OnDestroy are matched in Worker's hooks. Routine is acted on in Start,
// and System makes the worker do nothing, as the work then belongs to WorkingSystem.
enum class Where { Update, FixedUpdate, LateUpdate, Routine, OnDestroy, System };

class Worker : public engine::Behaviour {
public:
    Where where = Where::Update;
    void Start() override {
        if (where == Where::Routine) StartRoutine(WorkAfterAFrame());
    }
    void Update() override { WorkIn(Where::Update); }
    void FixedUpdate() override { WorkIn(Where::FixedUpdate); }
    void LateUpdate() override { WorkIn(Where::LateUpdate); }
    void OnDestroy() override { WorkIn(Where::OnDestroy); }

private:
    // Every hook calls this, and the ones not chosen return at once, so their passes stay short.
    void WorkIn(Where hook) const {
        if (hook == where) Work();
    }
    // The wait comes first on purpose. A routine runs at once up to its first wait, so work placed
    // before it would fall inside Start and count as a hook.
    engine::Routine WorkAfterAFrame() {
        co_await engine::WaitFrame();
        Work();
    }
};

class WorkingSystem : public engine::System {
public:
    bool working = false;
    void Animate() override {
        if (working) Work();
    }
};

class FrameProfileTest : public testing_support::EngineTest {
protected:
    // Where the profile put its time: the largest of the engine's passes and the system.
    std::string LargestShare() const {
        // Remains the answer when all shares are zero, since a share must be strictly larger than
        // the current best to replace it.
        std::string largest = "nothing";
        double most = 0.0;
        const auto consider = [&](const char* name, double seconds) {
            if (seconds > most) largest = name, most = seconds;
        };
        consider("hooks", profile.Seconds(Pass::Hooks));
        consider("routines", profile.Seconds(Pass::Routines));
        consider("end of frame", profile.Seconds(Pass::EndOfFrame));
        consider("system", profile.Seconds(system));
        return largest;
    }

    double Total() const {
        return profile.Seconds(Pass::Hooks) + profile.Seconds(Pass::Routines) + profile.Seconds(Pass::EndOfFrame) +
               profile.Seconds(system);
    }

    WorkingSystem& system = engine.AddSystem<WorkingSystem>();
    Worker& worker = Create("worker").AddComponent<Worker>();
    FrameProfile profile;
};

struct ShareCase {
    Where where;
    const char* share;
    friend void PrintTo(const ShareCase& c, std::ostream* out) { *out << c.share; }
};

class TimeGoesToItsPass : public FrameProfileTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(TimeGoesToItsPass, WhereTheWorkRan) {
    worker.where = GetParam().where;
    system.working = GetParam().where == Where::System;
    // The hook runs at the end of the first frame stepped below, when the queued destruction is
    // carried out.
    if (GetParam().where == Where::OnDestroy) engine::Destroy(worker.GetGameObject());
    // Attached after the set-up, so creating the objects is not part of what is measured.
    engine.AttachProfile(&profile);
    // Two frames make 0.033 s, more than one step of 0.02 s; a single frame of 0.017 s would owe
    // none and leave the FixedUpdate case without work.
    engine.Step(2);  // at 1/60 s a frame, at least one physics step
    EXPECT_EQ(LargestShare(), GetParam().share);
    EXPECT_GE(Total(), kWorkSeconds);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeGoesToItsPass,
                         ::testing::Values(ShareCase{Where::Update, "hooks"}, ShareCase{Where::FixedUpdate, "hooks"},
                                           ShareCase{Where::LateUpdate, "hooks"},
                                           ShareCase{Where::OnDestroy, "end of frame"},
                                           ShareCase{Where::System, "system"}));

TEST_F(FrameProfileTest, ResumedRoutinesCountAsRoutines) {
    worker.where = Where::Routine;
    engine.AttachProfile(&profile);
    engine.Step(2);  // the first frame starts the routine, which works when it resumes in the second
    EXPECT_EQ(LargestShare(), "routines");
    EXPECT_GE(profile.Seconds(Pass::Routines), kWorkSeconds);
}

TEST_F(FrameProfileTest, CountsNothingOnceDetachedOrCleared) {
    engine.AttachProfile(&profile);
    engine.Step();
    engine.AttachProfile(nullptr);
    const double counted = Total();
    // The system works in the frame after the profile is detached, so time still being counted
    // would show as at least 0.02 s.
    system.working = true;
    engine.Step();
    // Exact comparison is right here: with nothing added, the same numbers are summed again.
    EXPECT_EQ(Total(), counted);
    profile.Clear();
    EXPECT_EQ(Total(), 0.0);
    EXPECT_EQ(LargestShare(), "nothing");
}

}  // namespace
