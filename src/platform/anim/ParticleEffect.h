#pragma once
// A particle system's stand-in: it emits simple round particles for `main.duration` seconds
// (again and again when looping), moves them under gravity and the force over lifetime, fades
// and shrinks them, and draws them as circles. Stop ends the emission (isPlaying turns false at
// once) and lets the living particles fade out; once none is left, a stop action of Disable
// deactivates the object, so a pooled effect returns itself. Deactivating the object clears it.
//
//   auto& smoke = go.AddComponent<ParticleEffect>();
//   smoke.main.loop = true;
//   smoke.forceOverLifetime.enabled = true;
//   smoke.forceOverLifetime.xMultiplier = -3;  // blown back while the train rides
//   smoke.Play();

#include "platform/Math.h"
#include "platform/render/Renderer2D.h"

#include <cstdint>
#include <random>
#include <vector>

namespace rg::platform {

enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleEffect : public Renderer2D {
public:
    struct MainModule {
        float duration = 1;  // seconds of emission in one run
        bool loop = false;
        bool playOnAwake = true;  // plays each time the object is enabled
        float startLifetime = 1;  // seconds
        float startSpeed = 2;     // world units per second
        float startSize = 0.3f;   // diameter, world units
        Color startColor{1, 1, 1, 1};
        float gravityModifier = 0;  // 1 pulls down at 9.81 units per second squared
        int maxParticles = 200;
        bool useUnscaledTime = false;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        ParticleStopAction stopAction = ParticleStopAction::None;
    };
    struct EmissionModule {
        float rateOverTime = 10;  // particles per second while emitting
        int burstCount = 0;       // particles at the start of each run
    };
    struct ShapeModule {
        float radius = 0;      // particles start anywhere in this circle around the object
        float direction = 90;  // degrees, 90 is up
        float spread = 25;     // degrees either side of `direction`
    };
    struct ForceOverLifetimeModule {
        bool enabled = false;
        float xMultiplier = 0;  // acceleration, world units per second squared
        float yMultiplier = 0;
    };
    struct OverLifetimeModule {
        Color endColor{1, 1, 1, 0};   // colour at the end of a particle's life
        float endSizeMultiplier = 1;  // size at the end, as a share of the start size
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ForceOverLifetimeModule forceOverLifetime;
    OverLifetimeModule overLifetime;

    struct Particle {
        Vector2 position;  // local or world units, by the simulation space
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    // Starts a run; does nothing while already emitting.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes the living particles, keeps playing.
    void Clear() { particles_.clear(); }
    // Adds `count` particles at once.
    void Emit(int count);

    // From Play until Stop, or until a one-shot's run has ended and its particles are gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current run.
    float playbackTime() const { return static_cast<float>(elapsed_); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void PrepareAhead() override;
    void Update() override;
    void Draw(WorldPainter& painter) override;

private:
    void ReserveParticles();
    void Step(float delta);
    void Finish();
    float Random01();

    std::vector<Particle> particles_;
    std::minstd_rand random_{static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u + 1u};
    double elapsed_ = 0;
    double emitDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool finishing_ = false;  // emission is over; the stop action waits for the last particle
};

}  // namespace rg::platform
