#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ProjectFiles.h"
#include "engine/assets/Template.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/LocalServices.h"
#include "engine/tween/TweenSystem.h"
#include "game/GameStatics.h"
#include "game/flow/LevelLogik.h"
#include "game/flow/LevelManager.h"
#include "game/world/ParticleHolder.h"
#include "game/world/SpawnManager.h"
#include "tests/engine/assets/CurrentAssets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDirectory.h"

namespace testing_support {

// The world the shipped templates are tested in: the project's assets, layers and layer matrix on
// an engine with physics, tweens and animation, services in a folder of the test's own, and the
// level logic and spawner that kills count in. Each test registers the types it needs and lays
// its own ground.
class ProjectWorldTest : public EngineTest {
protected:
    ProjectWorldTest() {
        engine::OpenLocalServices(folder.path);
        EXPECT_EQ(engine::ProjectFiles::ReadLayers(*assets), std::nullopt);
        physics = &engine.AddSystem<engine::PhysicsSystem>();
        EXPECT_EQ(assets->ReadFile(HORDE_SOURCE_DIR "/assets/physics.json",
                                   std::bind_front(&engine::LayerCollisionMatrix::Read, &physics->CollisionMatrix())),
                  std::nullopt);
        engine.AddSystem<engine::TweenSystem>();
        engine.AddSystem<engine::AnimationSystem>();
        GameStatics::ResetLaunch();
        Create("logik").AddComponent<LevelLogik>();
        Create("spawner").AddComponent<SpawnManager>();
    }
    ~ProjectWorldTest() override { engine::Layers::ResetNames(); }

    engine::Asset<engine::Template> Load(const std::string& name) {
        std::shared_ptr<const engine::Template> loaded;
        EXPECT_EQ(assets->Load(name, loaded), std::nullopt);
        return {name, loaded};
    }
    // The effects registry with the project's fire, which every fired bullet carries.
    void FireEffects() {
        auto& effects = Create("effects");
        effects.SetActive(false);
        effects.AddComponent<ParticleHolder>()._fire = Load("effects/Fire");
        effects.SetActive(true);
    }
    // A solid box on the "Ground" layer.
    void Ground(glm::vec3 centre, glm::vec3 size) {
        auto& ground = Create("Ground");
        ground.SetActive(false);
        ground.SetLayer(engine::Layers::FromName("Ground").value());
        ground.GetTransform().SetPosition(centre);
        ground.AddComponent<engine::BoxCollider>().size = size;
        ground.SetActive(true);
    }

    TempDirectory folder;
    probe::CurrentAssets assets{HORDE_SOURCE_DIR "/assets"};
    engine::PhysicsSystem* physics = nullptr;
};

}  // namespace testing_support
