#pragma once

#include <memory>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"

namespace engine {

enum class ParticleShape { Cone, Sphere };
enum class ParticleSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

template <>
struct Codec<ParticleBurst> : PlainCopy<ParticleBurst> {
    static Json Save(const ParticleBurst& burst, const SaveContext&) { return {{"time", burst.time}, {"count", burst.count}}; }
    static Fault Load(const Json& in, ParticleBurst& out, LoadContext&);
};

struct Particle {
    glm::vec3 position{0.0f};  // in the object's space when simulated locally, else in the world
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;  // at birth; scaled over life by sizeOverLife
};

// Emits and moves camera-facing particles on the CPU: blood, fire, smoke, dust, sparks, explosions.
// It is simulated every frame by the ParticleSimulation system, with or without a window, so its
// particles can be counted headless.
class ParticleSystem : public Behaviour {
public:
    static void Reflect(Type<ParticleSystem>& type);

    float duration = 2.0f;  // seconds of one cycle of emission
    bool looping = true;
    bool playOnAwake = true;
    glm::vec2 startLifetime{1.0f, 1.0f};  // each range is (min, max), drawn per particle
    glm::vec2 startSpeed{2.0f, 2.0f};
    glm::vec2 startSize{0.3f, 0.3f};
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // the colour at the end of a particle's life
    glm::vec2 sizeOverLife{1.0f, 1.0f};      // size factor at birth and at death
    float gravityModifier = 0.0f;            // 1: falls like a body
    float drag = 0.0f;                       // fraction of speed lost per second
    ParticleSpace simulationSpace = ParticleSpace::World;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // the cone's half angle about the object's up axis, degrees
    float shapeRadius = 0.1f;
    float rateOverTime = 10.0f;  // particles per second while playing
    // Particles per world unit the object travels while playing, laid evenly along the path it
    // took since the last frame: with world simulation, a trail behind something fast.
    float rateOverDistance = 0.0f;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::shared_ptr<Material> material;  // a soft additive dot when null

    void OnEnable() override;  // plays when playOnAwake is set
    void OnDisable() override;

    void Play();
    // Ends emission; live particles finish their lives.
    void Stop();
    void Clear() { particles.clear(); }
    void Emit(int count);

    bool IsPlaying() const { return playing; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& GetParticles() const { return particles; }
    float Elapsed() const { return elapsed; }

    // Colour and size of a live particle as drawn.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    glm::vec3 WorldPositionOf(const Particle& particle) const;

    // One frame of `seconds`: emission, motion, deaths, and the stop action once all is over.
    void Simulate(float seconds);

private:
    void Advance(float seconds);
    void EmitBursts(float from, float to);
    void EmitAlongPath();
    // One particle from the shape, shifted by `shift` in world space from where the object is.
    void Spawn(const glm::vec3& shift = glm::vec3(0.0f));
    void Move(float seconds);
    float Draw(const glm::vec2& range);
    void Finish();

    std::vector<Particle> particles;
    std::minstd_rand generator{7};
    bool playing = false;
    bool played = false;
    float elapsed = 0.0f;
    bool cycleStarting = false;
    double owed = 0.0;  // fractional particles of the rate not yet emitted
    double owedOnPath = 0.0;  // the same for the distance rate
    glm::vec3 lastPosition{0.0f};  // where the object was at the last emission along its path
};

}  // namespace engine
