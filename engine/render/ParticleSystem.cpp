/*
 * Turns time, travelled distance and timed bursts into particles, then ages and moves them until
 * they die. Simulate drives a frame: Move updates the living particles first, then Advance emits
 * new ones while the system plays, so those are neither aged nor moved in the frame they appear.
 * All emission ends in Spawn, which enforces the particle limit. Play sets up the clock, the
 * carried fractions and the last position that emission relies on. Once emission is over and the
 * last particle is gone, Finish carries out the stop action.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace engine {

void ParticleSystem::Reflect(Type<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("rateOverDistance", &ParticleSystem::rateOverDistance)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("material", &ParticleSystem::material)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

// A missing key leaves that member of `out` as it was. The time is stored before the count is
// checked, so a fault in the count can leave a new time behind.
Fault Codec<ParticleBurst>::Load(const Json& in, ParticleBurst& out, LoadContext&) {
    if (!in.is_object()) return "expected {\"time\": seconds, \"count\": particles}";
    if (in.contains("time")) {
        if (!in.at("time").is_number() || in.at("time").get<float>() < 0.0f) return "time: expected seconds, 0 or more";
        out.time = in.at("time").get<float>();
    }
    if (in.contains("count")) {
        if (!in.at("count").is_number_integer() || in.at("count").get<int>() < 0) return "count: expected a whole number, 0 or more";
        out.count = in.at("count").get<int>();
    }
    return {};
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A system switched off loses its particles, so it comes back clean.
    playing = false;
    // Otherwise a system enabled again with playOnAwake off would count as played and empty, and
    // Simulate would run its stop action.
    played = false;
    particles.clear();
}

void ParticleSystem::Play() {
    // Play during play restarts nothing. On a fresh start the position is taken anew, so distance
    // covered while stopped emits no particles.
    if (!playing) {
        elapsed = 0.0f;
        owed = 0.0;
        owedOnPath = 0.0;
        lastPosition = GetTransform().GetPosition();
        cycleStarting = true;
    }
    playing = true;
    played = true;
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float seconds) {
    if (!IsActiveAndEnabled()) return;
    Move(seconds);
    if (playing) Advance(seconds);
    if (played && !IsAlive()) Finish();
}

void ParticleSystem::Advance(float seconds) {
    // Emission is settled at the end of each frame, so a burst at 0 fires on the first frame, after
    // whatever set the system up in the frame it started.
    const float from = cycleStarting ? -1.0f : elapsed;
    cycleStarting = false;
    elapsed += seconds;
    // The fraction is carried over: at 10 per second and frames of 0.04 s, 0.4, 0.8 and 1.2 are
    // owed, so the third frame emits one and keeps 0.2. The 1e-9 counts a sum that rounding left
    // just under a whole number.
    owed += static_cast<double>(rateOverTime) * static_cast<double>(seconds);
    const int due = static_cast<int>(std::floor(owed + 1e-9));
    owed -= due;
    Emit(due);
    EmitAlongPath();
    // With a looping duration of 2, a step from 1.9 to 2.2 fires the bursts after 1.9 up to 2
    // here, then wraps to 0.2 and fires those from 0 to 0.2 below.
    EmitBursts(from, std::min(elapsed, duration));
    if (elapsed < duration) return;
    if (looping && duration > 0.0f) {
        // Seconds past the end of the cycle belong to the next one.
        elapsed = std::fmod(elapsed, duration);
        EmitBursts(-1.0f, elapsed);
    } else {
        playing = false;
    }
}

// Open at `from` and closed at `to`, so a burst exactly on the boundary between two frames fires
// once.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : bursts)
        if (burst.time > from && burst.time <= to) Emit(burst.count);
}

void ParticleSystem::EmitAlongPath() {
    const glm::vec3 now = GetTransform().GetPosition();
    const glm::vec3 path = now - lastPosition;
    const float travelled = glm::length(path);
    if (rateOverDistance > 0.0f && travelled > 0.0f) {
        // The k-th particle due is placed where the path's running count reached it, so that
        // the spacing stays even across frames of any length.
        const double before = owedOnPath;
        owedOnPath += static_cast<double>(rateOverDistance) * static_cast<double>(travelled);
        const int due = static_cast<int>(std::floor(owedOnPath + 1e-9));
        owedOnPath -= due;
        for (int k = 0; k < due; ++k) {
            // At 2 per unit with 0.5 carried in, a path of 1 unit owes 2.5: two particles go 0.25
            // and 0.75 along it. The shift is measured back from the present position, hence the
            // -1.
            const auto along = static_cast<float>((k + 1 - before) / static_cast<double>(rateOverDistance));
            Spawn(path * (along / travelled - 1.0f));
        }
    }
    lastPosition = now;
}

void ParticleSystem::Spawn(const glm::vec3& shift) {
    // At the limit a particle is dropped, not postponed: the rate counters have already been
    // reduced for it.
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    const float toRadians = std::numbers::pi_v<float> / 180.0f;
    const float turn = Draw({0.0f, 2.0f * std::numbers::pi_v<float>});
    glm::vec3 direction, offset;
    if (shape == ParticleShape::Sphere) {
        // A uniform height with a uniform turn spreads directions evenly over the sphere; the cube
        // root below spreads the offsets evenly through its volume.
        const float height = Draw({-1.0f, 1.0f});
        const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
        direction = {ring * std::cos(turn), height, ring * std::sin(turn)};
        offset = direction * shapeRadius * std::cbrt(Draw({0.0f, 1.0f}));
    } else {
        const float tilt = shapeAngle * toRadians * std::sqrt(Draw({0.0f, 1.0f}));
        direction = {std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
        // The square root keeps particles from crowding at the centre of the disc, whose area
        // grows with the square of the radius.
        const float reach = shapeRadius * std::sqrt(Draw({0.0f, 1.0f}));
        offset = {reach * std::cos(turn), 0.0f, reach * std::sin(turn)};
    }
    Particle particle;
    // The floor keeps the division by lifetime in ColorOf and SizeOf away from zero.
    particle.lifetime = std::max(Draw(startLifetime), 1e-3f);
    particle.size = Draw(startSize);
    particle.position = offset;
    particle.velocity = direction * Draw(startSpeed);
    if (shift != glm::vec3(0.0f)) particle.position = GetTransform().InverseTransformPoint(GetTransform().TransformPoint(offset) + shift);
    if (simulationSpace == ParticleSpace::World) {
        particle.position = GetTransform().TransformPoint(offset) + shift;
        particle.velocity = GetTransform().TransformDirection(particle.velocity);
    }
    particles.push_back(particle);
}

void ParticleSystem::Move(float seconds) {
    // Gravity pulls down in the world, whichever space the particles live in.
    glm::vec3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
    if (simulationSpace == ParticleSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
    // Clamped so that strong drag in a long frame stops a particle instead of reversing it: drag 5
    // over 0.5 s would give -1.5.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + gravity * seconds) * keep;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

float ParticleSystem::Draw(const glm::vec2& range) {
    // The distribution requires its lower bound first, so a range written backwards is put in
    // order.
    return std::uniform_real_distribution<float>(std::min(range.x, range.y), std::max(range.x, range.y))(generator);
}

void ParticleSystem::Finish() {
    // Cleared first so the stop action runs once for each time the system is played.
    played = false;
    if (stopAction == ParticleStopAction::Disable) GetGameObject().SetActive(false);
    else if (stopAction == ParticleStopAction::Destroy) Destroy(GetGameObject());
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return Lerp(startColor, endColor, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.size * (sizeOverLife.x + (sizeOverLife.y - sizeOverLife.x) * life);
}

glm::vec3 ParticleSystem::WorldPositionOf(const Particle& particle) const {
    return simulationSpace == ParticleSpace::World ? particle.position : GetTransform().TransformPoint(particle.position);
}

}  // namespace engine
