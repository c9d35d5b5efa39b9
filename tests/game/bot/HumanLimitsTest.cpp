#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/bot/BotSkill.h"
#include "game/bot/HumanLimits.h"

namespace {

using Sight = HumanLimits::Sight;

const BotSkill& Skill(std::string_view name) {
    const BotSkill* skill = BotSkill::Named(name);
    EXPECT_NE(skill, nullptr) << name;
    return skill ? *skill : BotSkill::Expert();
}

struct Targets {
    engine::Scene scene;
    engine::Transform& first = scene.CreateObject("First").GetTransform();
    engine::Transform& second = scene.CreateObject("Second").GetTransform();
};

// The skills are ordered and named as the command line offers them; only the expert reads a
// moving target's way, and every limit eases from novice to expert.
TEST(BotSkill, TheProfilesGrowMoreSkilledInOrderAndTheExpertHasNoLimits) {
    const auto all = BotSkill::All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "novice");
    EXPECT_EQ(all[1].name, "casual");
    EXPECT_EQ(&all[2], &BotSkill::Expert());
    EXPECT_EQ(BotSkill::Named("godlike"), nullptr);
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        EXPECT_FALSE(all[i].leads) << all[i].name;
        EXPECT_GT(all[i].reaction, all[i + 1].reaction) << all[i].name;
        EXPECT_GT(all[i].aimError, all[i + 1].aimError) << all[i].name;
        EXPECT_GT(all[i].overlooks, all[i + 1].overlooks) << all[i].name;
        EXPECT_GT(all[i].burst, 0.0) << all[i].name;
        EXPECT_GT(all[i].fastestDrag, 0.0f) << all[i].name;
    }
    EXPECT_NEAR(Skill("novice").reaction, 0.4, 1e-9);
    EXPECT_NEAR(Skill("casual").reaction, 0.25, 1e-9);
    EXPECT_FLOAT_EQ(Skill("novice").fastestDrag, 1500.0f);
    const BotSkill& expert = BotSkill::Expert();
    EXPECT_TRUE(expert.leads);
    EXPECT_EQ(expert.reaction, 0.0);
    EXPECT_EQ(expert.fastestDrag, 0.0f);
    EXPECT_EQ(expert.aimError, 0.0f);
    EXPECT_EQ(expert.burst, 0.0);
    EXPECT_EQ(expert.overlooks, 0.0f);
}

// The expert is the bot as it was: it acts on a target at once, aims true, lifts never and drags
// as far as it likes.
TEST(HumanLimits, TheExpertSeesAtOnceAimsTrueAndNeverRests) {
    Targets targets;
    HumanLimits limits(BotSkill::Expert(), 7);
    EXPECT_EQ(limits.See(&targets.first, 1.0), Sight::Tracking);
    EXPECT_EQ(limits.See(&targets.second, 1.0), Sight::Tracking);
    EXPECT_EQ(limits.AimError(1.0), glm::vec2(0.0f));
    EXPECT_EQ(limits.Reach({900.0f, 0.0f}, 0.016f, 1.0f), glm::vec2(900.0f, 0.0f));
    for (double t = 0.0; t < 30.0; t += 0.5) EXPECT_FALSE(limits.Resting(true, t)) << t;
}

// A novice acts on a new target only after its reaction time, and again after each change of
// target; its first aim is a few per cent of the screen off, and half as far off each half-life.
TEST(HumanLimits, ANoviceReactsLateAndItsAimErrorFadesAsItTracks) {
    Targets targets;
    const BotSkill& novice = Skill("novice");
    BotSkill noticing = novice;
    noticing.overlooks = 0.0f;  // so that every target is seen
    HumanLimits limits(noticing, 3);
    EXPECT_EQ(limits.See(&targets.first, 10.0), Sight::Reacting);
    EXPECT_EQ(limits.See(&targets.first, 10.0 + novice.reaction * 0.9), Sight::Reacting);
    EXPECT_EQ(limits.See(&targets.first, 10.0 + novice.reaction), Sight::Tracking);
    const double tracking = 10.0 + novice.reaction;
    const float first = glm::length(limits.AimError(tracking));
    EXPECT_GE(first, novice.aimError * 0.5f - 1e-6f);
    EXPECT_LE(first, novice.aimError + 1e-6f);
    EXPECT_NEAR(glm::length(limits.AimError(tracking + novice.errorHalfLife)), first / 2.0f, 1e-5f);
    EXPECT_NEAR(glm::length(limits.AimError(tracking + 4.0 * novice.errorHalfLife)), first / 16.0f, 1e-5f);
    EXPECT_EQ(limits.See(&targets.second, 12.0), Sight::Reacting);
    limits.LoseSight();
    EXPECT_EQ(limits.See(&targets.second, 12.1), Sight::Reacting) << "a target lost from sight is new again";
}

// The finger's top speed holds at any frame length and screen scale; shorter drags pass whole.
TEST(HumanLimits, TheFingerMovesNoFasterThanItsTopSpeed) {
    const BotSkill& novice = Skill("novice");
    HumanLimits limits(novice, 1);
    for (const float seconds : {1.0f / 60.0f, 1.0f / 30.0f})
        for (const float scale : {0.5f, 1.0f}) {
            const glm::vec2 reached = limits.Reach({3000.0f, 4000.0f}, seconds, scale);
            EXPECT_NEAR(glm::length(reached), novice.fastestDrag * scale * seconds, 1e-3f) << seconds << " " << scale;
            EXPECT_NEAR(reached.y / reached.x, 4.0f / 3.0f, 1e-4f) << "the way is kept";
        }
    EXPECT_EQ(limits.Reach({3.0f, 4.0f}, 1.0f / 60.0f, 1.0f), glm::vec2(3.0f, 4.0f));
}

// Held for a burst, the finger lifts for a rest, then may go down again; lifting early starts the
// next burst afresh.
TEST(HumanLimits, TheFingerLiftsBetweenBursts) {
    const BotSkill& casual = Skill("casual");
    HumanLimits limits(casual, 1);
    const double step = 0.01;
    double t = 0.0;
    for (; t < casual.burst - step; t += step) ASSERT_FALSE(limits.Resting(true, t)) << t;
    while (!limits.Resting(true, t)) t += step;
    const double restStart = t;
    EXPECT_NEAR(restStart, casual.burst, 2 * step);
    EXPECT_TRUE(limits.Resting(false, restStart + casual.rest * 0.9));
    EXPECT_FALSE(limits.Resting(false, restStart + casual.rest + step));
    EXPECT_FALSE(limits.Resting(true, restStart + casual.rest + 2 * step));
    EXPECT_FALSE(limits.Resting(false, restStart + casual.rest + 3 * step));
    EXPECT_FALSE(limits.Resting(true, restStart + casual.rest + 4 * step)) << "a new burst";
}

// What a player overlooks and how far off it aims come from the seed alone: one seed plays one
// game, another seed another.
TEST(HumanLimits, ItsChancesAreTheSeedsAlone) {
    const auto play = [](std::uint64_t seed) {
        engine::Scene scene;
        std::vector<engine::Transform*> seen;
        for (int i = 0; i < 40; ++i) seen.push_back(&scene.CreateObject("Target").GetTransform());
        HumanLimits limits(Skill("novice"), seed);
        std::vector<float> figures;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Sight sight = limits.See(seen[i], static_cast<double>(i));
            figures.push_back(sight == Sight::Overlooked ? -1.0f : limits.AimError(static_cast<double>(i) + 0.4).x);
        }
        return figures;
    };
    EXPECT_EQ(play(5), play(5));
    EXPECT_NE(play(5), play(6));
    const std::vector<float> figures = play(5);
    const auto overlooked = std::ranges::count(figures, -1.0f);
    EXPECT_GT(overlooked, 0) << "a novice overlooks some threats";
    EXPECT_LT(overlooked, 20) << "and sees most";
}

}  // namespace
