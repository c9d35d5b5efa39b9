#pragma once

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipParser.h"
#include "engine/anim/ControllerParser.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "tests/support/EngineFixture.h"

namespace anim_testing {

using engine::Json;

// A clip that holds one node at a fixed local position: the simplest pose to tell states apart.
inline Json HoldClip(const std::string& path, glm::vec3 position, float length = 1.0f, bool loop = true) {
    return {{"length", length},
            {"loop", loop},
            {"tracks", {{{"path", path}, {"position", {{"keys", {{{"time", 0}, {"value", {position.x, position.y, position.z}}}}}}}}}}};
}

// An engine with the animation system, and animators built from controller JSON whose clips come
// from an in-memory table instead of files.
class AnimatorTest : public testing_support::EngineTest {
protected:
    explicit AnimatorTest(std::map<std::string, Json> clipTable = {}) : clips(std::move(clipTable)) {
        engine.AddSystem<engine::AnimationSystem>();
        engine::RegisterAnimTypes();
    }

    std::shared_ptr<const engine::AnimatorController> Controller(const Json& data) {
        engine::LoadSite site = engine::LoadSite::InMemory();
        const engine::ClipSource source = [this, &site](const std::string& name, std::shared_ptr<const engine::AnimationClip>& out) -> engine::Fault {
            auto found = clips.find(name);
            if (found == clips.end()) return "no such clip";
            out = engine::ParseClip(found->second, site);
            return {};
        };
        auto controller = engine::ParseController(data, source, site);
        EXPECT_TRUE(controller) << site.Error();
        return controller;
    }

    // An object "Actor" with a child "Body" and an animator playing `data`.
    engine::Animator& Actor(const Json& data) {
        engine::GameObject& actor = Create("Actor");
        body = &Create("Body", &actor.GetTransform()).GetTransform();
        auto& animator = actor.AddComponent<engine::Animator>();
        animator.SetController(Controller(data));
        return animator;
    }

    std::map<std::string, Json> clips;
    engine::Transform* body = nullptr;
};

}  // namespace anim_testing
