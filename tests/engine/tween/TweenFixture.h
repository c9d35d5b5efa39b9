#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/EngineFixture.h"

namespace tween_test {

// An engine with a tween system, on the virtual clock of 1/60 s frames.
class TweenTest : public testing_support::EngineTest {
protected:
    engine::Transform& Object(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        engine::Transform& transform = Create(name).GetTransform();
        transform.SetPosition(position);
        return transform;
    }

    engine::TweenSystem& tweens = engine.AddSystem<engine::TweenSystem>();
};

}  // namespace tween_test
