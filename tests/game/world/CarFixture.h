#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/AiDriver.h"
#include "engine/vehicle/VehicleController.h"
#include "game/enemies/Bullet.h"
#include "game/world/CarCollision.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace car_fixture {

// The enemy level with a task of two cars, where cars float weightless so that only bullets and
// wrecks move them, and bullets are plain flying bodies.
class CarTest : public enemy_fixture::EnemyTest {
protected:
    CarTest() {
        logik = engine::FindObjectOfType<LevelLogik>();
        logik->tasks = {{ObjectType::Car, 2}, {ObjectType::Marodeur, 2}};
    }

    // A 25-tonne car with its fire and explosion effects, a vehicle controller and an AI driver
    // waiting to be handed the car. Its entry curve stays where it starts.
    CarCollision& Car(const std::string& name, glm::vec3 position) {
        auto& object = Create(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = {1.8f, 0.6f, 4.2f};
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(25000.0f);
        body.SetUseGravity(false);
        object.AddComponent<engine::VehicleController>();
        object.AddComponent<engine::AiDriver>().SetEnabled(false);
        Create("Fire", &object.GetTransform()).SetActive(false);
        Create("Explosion", &object.GetTransform()).SetActive(false);
        auto& car = object.AddComponent<CarCollision>();
        car._objectType = ObjectType::Car;
        const std::string path = "/" + name;
        Set(car, "cc", path);
        Set(car, "FireVFX", path + "/Fire");
        Set(car, "explousionVFX", path + "/Explosion");
        Set(car, "path", engine::Json::array({{0, 0, 0}}));
        object.SetActive(true);
        return car;
    }

    // A bullet flying from `from` to `to` in 0.1 s.
    engine::GameObject& FireBullet(glm::vec3 from, glm::vec3 to) {
        auto& bullet = Create("Bullet");
        bullet.SetActive(false);
        bullet.GetTransform().SetPosition(from);
        bullet.AddComponent<engine::SphereCollider>().radius = 0.05f;
        auto& body = bullet.AddComponent<engine::Rigidbody>();
        body.SetMass(0.02f);
        body.SetUseGravity(false);
        bullet.AddComponent<Bullet>();
        bullet.SetActive(true);
        body.SetVelocity((to - from) * 10.0f);
        return bullet;
    }

    // A bullet at the car's flank from 2 units away, run until the car has taken it.
    void Hit(CarCollision& car) {
        const glm::vec3 at = car.GetTransform().GetPosition();
        engine::GameObject& bullet = FireBullet(at + glm::vec3(-3, 0, 0), at);
        for (int frame = 0; frame < 30 && bullet.IsActiveSelf(); ++frame) engine.Step();
        ASSERT_FALSE(bullet.IsActiveSelf()) << "the car did not take the bullet";
    }

    // A field as the state dumps show it, under its registered name.
    static engine::Json Get(const engine::Component& component, const std::string& field) {
        const engine::FieldInfo* info = engine::TypeRegistry::Instance().Of(component)->FindField(field);
        EXPECT_NE(info, nullptr) << field;
        return info ? info->save(component, {}) : engine::Json();
    }

    int Needs(ObjectType type) const {
        for (const auto& task : logik->tasks)
            if (task._objectType == type) return task._needToKill;
        return 0;
    }

    static bool Listed(const CarCollision& car) {
        for (const auto& listed : SpawnManager::cars)
            if (listed.Get() == &car.GetGameObject()) return true;
        return false;
    }

    LevelLogik* logik;
};

}  // namespace car_fixture
