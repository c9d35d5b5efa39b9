/*
 * Builds a street out of scaled primitives and a few asset files, and animates the walking figures
 * in it. BuildStreet calls one helper for each group of objects, and nearly all of the visible
 * pieces go through Part, which creates the object, places it and gives it a mesh and a material.
 * The materials come from one palette that is created on first use and then shared, so a change to
 * one shows on every part that uses it. AddWalkers reuses the same figures and adds a Walker to
 * each, whose Update moves the figure and finds its legs by object name.
 */
#include "tests/engine/render/scene/RenderTestScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/core/Time.h"
#include "engine/render/BrokenGlassEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NightVisionEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterDropsEffect.h"

namespace render_test {

namespace {

using engine::Color;
using engine::Material;
using glm::vec3;

std::shared_ptr<Material> Paint(const Color& color) {
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    return material;
}

// A material from assets/materials; a missing file is logged and drawn in the default look.
std::shared_ptr<Material> FromAssets(const std::string& name) {
    std::shared_ptr<Material> material;
    // FindMaterial hands back a message on failure and nothing on success. After a failure the
    // pointer is returned as it stands, null if nothing was written to it, so a missing asset does
    // not stop the scene from being built.
    if (auto fault = engine::FindMaterial(name, material)) engine::Log::Error(*fault);
    return material;
}

std::shared_ptr<const engine::Mesh> MeshFromAssets(const std::string& name) {
    std::shared_ptr<const engine::Mesh> mesh;
    if (auto fault = engine::FindMesh(name, mesh)) engine::Log::Error(*fault);
    return mesh;
}

// One palette, shared by every part, so equal parts batch together.
struct Palette {
    std::shared_ptr<Material> asphalt = FromAssets("Asphalt");
    std::shared_ptr<Material> water = FromAssets("Water");
    std::shared_ptr<Material> lane = Paint({0.95f, 0.85f, 0.35f, 1});
    std::shared_ptr<Material> pavement = Paint({0.68f, 0.66f, 0.62f, 1});
    std::shared_ptr<Material> grass = Paint({0.42f, 0.62f, 0.30f, 1});
    std::shared_ptr<Material> walls[4] = {Paint({0.86f, 0.55f, 0.38f, 1}), Paint({0.55f, 0.70f, 0.80f, 1}),
                                          Paint({0.92f, 0.84f, 0.62f, 1}), Paint({0.70f, 0.52f, 0.62f, 1})};
    std::shared_ptr<Material> roof = Paint({0.35f, 0.32f, 0.34f, 1});
    std::shared_ptr<Material> truck = Paint({0.85f, 0.20f, 0.18f, 1});
    std::shared_ptr<Material> car = Paint({0.20f, 0.45f, 0.85f, 1});
    std::shared_ptr<Material> glass = Paint({0.25f, 0.32f, 0.40f, 1});
    std::shared_ptr<Material> tyre = Paint({0.10f, 0.10f, 0.11f, 1});
    std::shared_ptr<Material> skin = Paint({0.48f, 0.66f, 0.42f, 1});
    std::shared_ptr<Material> shirt = Paint({0.45f, 0.38f, 0.55f, 1});
    std::shared_ptr<Material> trousers = Paint({0.28f, 0.30f, 0.40f, 1});
    std::shared_ptr<Material> barrel = Paint({0.30f, 0.42f, 0.30f, 1});
    std::shared_ptr<Material> fire = FromAssets("Fire");
    std::shared_ptr<Material> smoke = FromAssets("Smoke");
};

Palette& Colors() {
    // Built on the first call and kept until the program ends, so the asset files are looked up
    // once and later scenes in the same process get the same material objects.
    static Palette palette;
    return palette;
}

engine::GameObject& Part(const std::string& name, const std::string& mesh, const std::shared_ptr<Material>& material, vec3 position,
                         vec3 scale, engine::Transform* parent = nullptr) {
    engine::GameObject& object = engine::CreateObject(name, parent);
    // Position and scale are relative to the parent, or to the world when there is none. A
    // parent's scale also stretches its children, which is why vehicles and figures hang their
    // parts on an unscaled root.
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::SharedPrimitive(mesh));
    renderer.SetSharedMaterial(material);
    return object;
}

void AddCamera() {
    engine::GameObject& camera = engine::CreateObject("Main Camera");
    camera.tag = "MainCamera";
    // The camera stands behind and above the start of the road and looks along +z, so a larger z
    // in the helpers below means further away.
    camera.GetTransform().SetPosition({0, 7.5f, -12});
    camera.GetTransform().LookAt({0, 0.5f, 10});
    auto& view = camera.AddComponent<engine::Camera>();
    view.fieldOfView = 60.0f;
    // The effects are on the camera from the start but disabled, so a test only has to fetch one
    // and enable it.
    camera.AddComponent<engine::NightVisionEffect>().SetEnabled(false);
    camera.AddComponent<engine::BrokenGlassEffect>().SetEnabled(false);
    camera.AddComponent<engine::WaterDropsEffect>().SetEnabled(false);
}

void AddSunAndSky() {
    engine::GameObject& sun = engine::CreateObject("Sun");
    sun.GetTransform().SetRotation(engine::Euler({50, -35, 0}));
    sun.AddComponent<engine::Light>();
    engine::CreateObject("Environment").AddComponent<engine::RenderSettings>();
}

void AddRoad() {
    Palette& p = Colors();
    Part("Road", "Plane", p.asphalt, {0, 0, 40}, {1.2f, 1, 12});
    // Flat surfaces are set a centimetre or two apart in height (grass at -0.01, road at 0, puddle
    // at 0.02), because surfaces in the same plane would flicker through each other in the depth
    // test.
    Part("Puddle", "Cylinder", p.water, {-1.8f, 0.02f, 1.5f}, {2.4f, 0.01f, 1.5f});
    engine::GameObject& ramp = Part("Ramp", "Box", p.pavement, {-3.2f, 0, 30}, {1, 1, 1});
    // Part accepts only the name of a primitive, so the ramp starts as a box and has its mesh
    // replaced here. The renderer is sure to exist, as Part has just added it.
    ramp.GetComponent<engine::MeshRenderer>()->SetMesh(MeshFromAssets("Ramp"));
    // Marks 2.2 long every 5 units leave gaps of 2.8; the centres run from z = -8 to z = 107.
    for (int i = 0; i < 24; ++i) Part("Lane", "Box", p.lane, {0, 0.01f, -8.0f + i * 5.0f}, {0.25f, 0.02f, 2.2f});
    for (float side : {-1.0f, 1.0f}) {
        Part("Pavement", "Box", p.pavement, {side * 7.5f, 0.1f, 40}, {3, 0.2f, 120});
        Part("Grass", "Plane", p.grass, {side * 19.0f, -0.01f, 40}, {2, 1, 12});
    }
}

void AddBuildings() {
    Palette& p = Colors();
    for (int i = 0; i < 12; ++i)
        for (float side : {-1.0f, 1.0f}) {
            // The remainder is 0 to 4, so heights run from 4 to 10.4 in steps of 1.6 and are the
            // same on every run. For i = 1 the left house gets 7 % 5 = 2 and is 7.2 high, the
            // right one gets 10 % 5 = 0 and is 4 high.
            const float height = 4.0f + static_cast<float>((i * 7 + (side > 0 ? 3 : 0)) % 5) * 1.6f;
            const float z = -4.0f + i * 9.0f;
            // The right side is one colour ahead, so houses facing each other differ, as do
            // neighbours in a row.
            const int colour = (i + (side > 0 ? 1 : 0)) % 4;
            engine::GameObject& house = Part("House", "Box", p.walls[colour], {side * 13.0f, height * 0.5f, z}, {7, height, 7});
            // The roof is a child of the scaled house, so its numbers are fractions of the house:
            // 1.04 of a width of 7 is 7.28, and its thickness grows with the height. Centred at
            // 0.52, it starts just below the top of the walls, which leaves no gap.
            Part("Roof", "Box", p.roof, {0, 0.52f, 0}, {1.04f, 0.05f, 1.04f}, &house.GetTransform());
        }
}

void AddVehicle(const std::string& name, vec3 at, vec3 size, const std::shared_ptr<Material>& paint, bool truck) {
    Palette& p = Colors();
    engine::GameObject& root = engine::CreateObject(name);
    root.GetTransform().SetPosition(at);
    engine::Transform* body = &root.GetTransform();
    // The body floats 0.35 above the vehicle's origin, which lies on the ground, to leave room for
    // the wheels.
    Part("Body", "Box", paint, {0, size.y * 0.5f + 0.35f, 0}, size, body);
    const vec3 cab = truck ? vec3(size.x, size.y * 0.6f, size.z * 0.25f) : vec3(size.x * 0.85f, size.y * 0.7f, size.z * 0.5f);
    // A truck's cab goes in front of the body: for a length of 6 it is 1.5 long and centred at 3 +
    // 0.75 = 3.75, so its back touches the body's front. A car's cab sits on top of the body,
    // slightly behind the middle.
    const float cabZ = truck ? size.z * 0.5f + cab.z * 0.5f : -size.z * 0.05f;
    Part("Cab", "Box", truck ? paint : p.glass, {0, size.y + 0.35f + (truck ? -size.y * 0.45f + cab.y * 0.5f : cab.y * 0.5f), cabZ}, cab, body);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-0.32f, 0.32f}) {
            engine::GameObject& wheel = Part("Wheel", "Cylinder", p.tyre, {x * size.x * 0.5f, 0.4f, z * size.z}, {0.8f, 0.15f, 0.8f}, body);
            // A cylinder stands upright along y; a quarter turn about z lays its axis across the
            // vehicle, so the 0.15 scale becomes the width of the tyre.
            wheel.GetTransform().SetLocalRotation(engine::Euler({0, 0, 90}));
        }
}

// A figure of 12 parts: hips, torso, head, two eyes, two arms, two hands, two legs, two feet.
engine::GameObject& AddFigure(const std::string& name, vec3 at) {
    Palette& p = Colors();
    engine::GameObject& root = engine::CreateObject(name);
    root.GetTransform().SetPosition(at);
    engine::Transform* t = &root.GetTransform();
    Part("Hips", "Box", p.trousers, {0, 0.95f, 0}, {0.5f, 0.25f, 0.3f}, t);
    Part("Torso", "Box", p.shirt, {0, 1.35f, 0}, {0.55f, 0.6f, 0.32f}, t);
    Part("Head", "Sphere", p.skin, {0, 1.9f, 0}, {0.42f, 0.45f, 0.42f}, t);
    for (float x : {-1.0f, 1.0f}) {
        // The eyes are on the +z side of the head, which makes +z the way a figure faces when it
        // is not turned. Walker::Update relies on this for its headings.
        Part("Eye", "Sphere", p.tyre, {x * 0.09f, 1.95f, 0.19f}, {0.07f, 0.07f, 0.05f}, t);
        Part("Arm", "Capsule", p.shirt, {x * 0.36f, 1.3f, 0.12f}, {0.16f, 0.28f, 0.16f}, t).GetTransform().SetLocalRotation(engine::Euler({-70, 0, 0}));
        Part("Hand", "Sphere", p.skin, {x * 0.36f, 1.45f, 0.45f}, {0.15f, 0.15f, 0.15f}, t);
        // Walker::Update picks out the legs by the name "Leg" and tells left from right by the
        // sign of x, so keep both when changing this part.
        Part("Leg", "Capsule", p.trousers, {x * 0.14f, 0.45f, 0}, {0.18f, 0.22f, 0.18f}, t);
        Part("Foot", "Box", p.tyre, {x * 0.14f, 0.05f, 0.06f}, {0.18f, 0.1f, 0.3f}, t);
    }
    return root;
}

void AddFire() {
    Palette& p = Colors();
    engine::GameObject& barrel = Part("Barrel", "Cylinder", p.barrel, {-4.0f, 0.5f, 6}, {0.9f, 0.5f, 0.9f});
    engine::GameObject& flames = engine::CreateObject("Fire");
    // Flames and smoke are separate objects placed from the barrel's position, not its children.
    // They escape its uneven scale, but would stay behind if the barrel were moved later.
    flames.GetTransform().SetPosition(barrel.GetTransform().GetPosition() + vec3(0, 0.55f, 0));
    auto& fire = flames.AddComponent<engine::ParticleSystem>();
    fire.material = p.fire;
    // At 90 particles a second living 0.5 to 0.9 seconds, between about 45 and 81 are alight once
    // the fire has settled.
    fire.rateOverTime = 90;
    fire.startLifetime = {0.5f, 0.9f};
    fire.startSpeed = {1.5f, 2.5f};
    fire.startSize = {0.7f, 1.1f};
    fire.sizeOverLife = {1.0f, 0.3f};
    fire.startColor = {1.0f, 0.6f, 0.2f, 1};
    fire.endColor = {0.8f, 0.1f, 0.0f, 0};
    fire.shapeAngle = 12;
    fire.shapeRadius = 0.3f;

    engine::GameObject& plume = engine::CreateObject("Smoke");
    plume.GetTransform().SetPosition(barrel.GetTransform().GetPosition() + vec3(0, 1.3f, 0));
    auto& smoke = plume.AddComponent<engine::ParticleSystem>();
    smoke.material = p.smoke;
    smoke.rateOverTime = 14;
    smoke.startLifetime = {2.5f, 3.5f};
    smoke.startSpeed = {1.0f, 1.6f};
    smoke.startSize = {0.8f, 1.2f};
    // Smoke grows to three times its starting size while its alpha falls to 0, the opposite of the
    // flames, which shrink as they fade.
    smoke.sizeOverLife = {1.0f, 3.0f};
    smoke.startColor = {0.3f, 0.3f, 0.32f, 0.6f};
    smoke.endColor = {0.5f, 0.5f, 0.52f, 0};
    smoke.shapeAngle = 15;
}

void AddLine() {
    engine::GameObject& laser = engine::CreateObject("Aim Line");
    auto& line = laser.AddComponent<engine::LineRenderer>();
    line.positions = {{3.0f, 1.2f, 1.0f}, {1.5f, 1.0f, 8.0f}, {-1.0f, 0.8f, 16.0f}};
    line.width = 0.12f;
    line.color = {1.0f, 0.15f, 0.1f, 1};
}

}  // namespace

void Walker::Update() {
    // Distance is accumulated rather than taken from the clock, so a change of speed affects only
    // the steps that follow and does not make the figure jump.
    travelled += speed * engine::Time::deltaTime;
    engine::Transform& t = GetTransform();
    // The sine keeps the figure within 10 units of z = 20. Its slope is 10 * 0.1 = 1 at the
    // middle, so there the figure moves at exactly `speed` units a second, slowing to a stop at
    // both ends.
    const float z = 10.0f * std::sin(travelled * 0.1f + phase);
    const glm::vec3 at = t.GetPosition();
    // The cosine is the slope of that sine: while it is positive z grows and the figure faces +z,
    // otherwise it turns round to 180 degrees.
    const float heading = std::cos(travelled * 0.1f + phase) >= 0.0f ? 0.0f : 180.0f;
    // x and y are kept, but z is replaced outright, so the z at which a walker was created has no
    // effect after the first update.
    t.SetPositionAndRotation({at.x, at.y, 20.0f + z}, engine::Euler({0, heading, 0}));
    // Limbs swing on their own transforms, so every part moves every frame.
    const float swing = 25.0f * std::sin(travelled * 4.0f + phase);
    for (engine::Transform* part : t.GetChildren())
        if (part->GetGameObject().name == "Leg") part->SetLocalEulerAngles({part->GetLocalPosition().x > 0 ? swing : -swing, 0, 0});
}

void BuildStreet() {
    AddCamera();
    AddSunAndSky();
    AddRoad();
    AddBuildings();
    AddVehicle("Truck", {2.5f, 0, 14}, {2.4f, 2.2f, 6.0f}, Colors().truck, true);
    AddVehicle("Car", {-2.5f, 0, 24}, {1.8f, 0.8f, 3.8f}, Colors().car, false);
    // Turned by 200 and 170 degrees, these two face back towards the camera, each a little off the
    // straight line.
    AddFigure("Zombie A", {-1.5f, 0, 4}).GetTransform().SetRotation(engine::Euler({0, 200, 0}));
    AddFigure("Zombie B", {0.5f, 0, 7}).GetTransform().SetRotation(engine::Euler({0, 170, 0}));
    AddFigure("Zombie C", {4.8f, 0.2f, 9});
    AddFire();
    AddLine();
}

void AddWalkers(int count) {
    for (int i = 0; i < count; ++i) {
        // Twelve columns one unit apart, from x = -5.5 to 5.5. Walker 13 lands in column 1 at x =
        // -4.5, with phase 4.81 and speed 1.9; the phase separates it from walker 1 in the same
        // column.
        const float x = -5.5f + static_cast<float>(i % 12);
        engine::GameObject& figure = AddFigure("Walker " + std::to_string(i), {x, 0, 20});
        auto& walker = figure.AddComponent<Walker>();
        walker.phase = static_cast<float>(i) * 0.37f;
        walker.speed = 1.0f + static_cast<float>(i % 5) * 0.3f;
    }
}

}  // namespace render_test
