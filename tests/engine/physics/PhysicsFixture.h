/*
 * Gives the physics tests a fresh engine with a physics world, short ways to put boxes and balls
 * into it, and a record of contact callbacks. A test builds its objects, advances time with Steps
 * and then reads transforms, bodies or the record. The record is one static list shared by the
 * listeners, so it keeps the order of callbacks across objects and has to be emptied between
 * tests.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace physics_test {

// Writes down every contact callback it hears, as "<listener>:<kind>:<other object>".
class Listener : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override { Note("trigger", other.GetName()); }
    void OnCollisionEnter(engine::Collision& collision) override {
        Note("collision", collision.gameObject->name);
        // Kept by value, so that a test can inspect the contact after the callback has returned.
        lastCollision = collision;
    }
    static inline std::vector<std::string> heard;
    engine::Collision lastCollision;

private:
    void Note(const char* kind, const std::string& other) { heard.push_back(GetName() + ":" + kind + ":" + other); }
};

enum class Motion { Static, Dynamic, Kinematic };

constexpr float kStep = 0.02f;

// Names parameterised cases after their `name` field.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // GoogleTest accepts only letters, digits and underscores here, and the names must be unique
    // within a suite.
    return info.param.name;
}

// A fresh engine with a physics world, stepped in frames of exactly one 0.02 s physics step.
class PhysicsTest : public testing_support::EngineTest {
protected:
    // The list is static and would otherwise carry entries over from an earlier test in the same
    // process.
    PhysicsTest() : physics(engine.AddSystem<engine::PhysicsSystem>()) { Listener::heard.clear(); }

    engine::GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                            Motion motion = Motion::Static, bool trigger = false, engine::Transform* parent = nullptr) {
        engine::GameObject& object = Create(name, parent);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        // The collider is added to the object before its fields are set, so it has to be told to
        // take up the new values.
        box.Refresh();
        AddMotion(object, motion);
        return object;
    }

    engine::GameObject& Ball(const std::string& name, const glm::vec3& position, float radius,
                             Motion motion = Motion::Dynamic, bool trigger = false) {
        engine::GameObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        auto& sphere = object.AddComponent<engine::SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        sphere.Refresh();
        AddMotion(object, motion);
        return object;
    }

    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    engine::GameObject& Ground() { return Box("ground", {0, -0.5f, 0}, {100, 1, 100}); }

    // The object must have a Rigidbody: one made with Motion::Static has none, and the null
    // pointer would be dereferenced.
    static engine::Rigidbody& BodyOf(engine::GameObject& object) { return *object.GetComponent<engine::Rigidbody>(); }
    // Hands over the record and empties it, so a second call returns only what was heard since the
    // first.
    static std::vector<std::string> Heard() { return std::exchange(Listener::heard, {}); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kStep);
    }


    engine::PhysicsSystem& physics;

private:
    static void AddMotion(engine::GameObject& object, Motion motion) {
        // A static object is a collider without a body.
        if (motion == Motion::Static) return;
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetKinematic(motion == Motion::Kinematic);
    }
};

}  // namespace physics_test
