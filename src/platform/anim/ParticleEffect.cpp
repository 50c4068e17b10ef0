/*
 * Simulates and draws a particle effect as a list of circles that age, move and die. Play opens
 * emission with a burst, and each Update hands the frame's delta to Step, which moves the living,
 * removes the expired and then emits what the rate owes. Emission ends through Stop or when the
 * duration runs out, but Finish waits until the last particle is gone before running the stop
 * action. Particles are kept in local or world space according to the simulation space, so Emit
 * and Draw must agree on it.
 */
#include "platform/anim/ParticleEffect.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rg::platform {

namespace {
constexpr float kGravity = 9.81f;
constexpr int kParticleCeiling = 5000;
// Keeps a huge rate (or a stalled frame) from emitting thousands of particles in one step.
constexpr double kMostEmittedPerStep = 500;
}  // namespace

float ParticleEffect::Random01() {
    return static_cast<float>(random_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

// Ignored while emitting. While old particles are still dying out it starts emission again, keeps
// them and calls off the pending stop action.
void ParticleEffect::Play() {
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    finishing_ = false;
    elapsed_ = 0;
    emitDebt_ = 0;
    Emit(emission.burstCount);
}

// The stop action isn't run here, even when the particles are cleared: the next Step with a
// positive delta finds the list empty and calls Finish. An effect already finished returns early,
// so its action doesn't run twice.
void ParticleEffect::Stop(ParticleStopBehavior behavior) {
    if (!playing_ && !emitting_ && particles_.empty()) return;
    playing_ = false;
    emitting_ = false;
    finishing_ = true;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleEffect::Emit(int count) {
    const int ceiling = std::clamp(main.maxParticles, 0, kParticleCeiling);
    // Goes negative when the limit was lowered below the number alive; the loop then adds nothing.
    count = std::min(count, ceiling - ParticleCount());
    // The floor keeps Draw's division of age by lifetime away from zero.
    const float lifetime = std::isfinite(main.startLifetime) ? std::max(0.01f, main.startLifetime) : 1.0f;
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float angle = Random01() * 2 * std::numbers::pi_v<float>;
        // The square root spreads particles evenly over the disc's area; a plain random distance
        // would crowd the centre. A draw of 0.25 lands at half the radius.
        const float distance = std::sqrt(Random01()) * std::max(0.0f, shape.radius);
        Vector2 start{std::cos(angle) * distance, std::sin(angle) * distance};
        // The spread applies to either side: direction 90 with spread 30 gives headings from 60 to
        // 120 degrees.
        const float heading = (shape.direction + (Random01() * 2 - 1) * shape.spread) * math::Deg2Rad;
        Vector2 velocity = Vector2{std::cos(heading), std::sin(heading)} * main.startSpeed;
        if (main.simulationSpace == ParticleSimulationSpace::World) {
            const Vector3 at = transform().TransformPoint(start);
            // Transforming a second point along the heading turns the direction with the object,
            // while normalizing the difference keeps its scale out of the speed.
            const Vector3 ahead = transform().TransformPoint(Vector3(start) + Vector3(velocity.Normalized()));
            start = {at.x, at.y};
            velocity = Vector2{ahead.x - at.x, ahead.y - at.y}.Normalized() * main.startSpeed;
        }
        p.position = start;
        p.velocity = velocity;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

void ParticleEffect::OnEnable() {
    // Room for a full effect, taken on the first enable (when a pool makes the copy), so
    // bursts in play never grow the list.
    ReserveParticles();
    if (main.playOnAwake) Play();
}

void ParticleEffect::PrepareAhead() { ReserveParticles(); }

void ParticleEffect::ReserveParticles() {
    particles_.reserve(static_cast<std::size_t>(std::clamp(main.maxParticles, 0, 10000)));
}

// Drops everything without calling Finish, so disabling the object midway runs no stop action.
void ParticleEffect::OnDisable() {
    particles_.clear();
    playing_ = false;
    emitting_ = false;
    finishing_ = false;
}

void ParticleEffect::Update() {
    const float delta = main.useUnscaledTime ? time().UnscaledDeltaTime() : time().DeltaTime();
    Step(delta);
}

void ParticleEffect::Step(float delta) {
    if (!(delta > 0)) return;
    // Age and move what lives.
    Vector2 acceleration{0, -kGravity * main.gravityModifier};
    if (forceOverLifetime.enabled) acceleration += Vector2{forceOverLifetime.xMultiplier, forceOverLifetime.yMultiplier};
    for (Particle& p : particles_) {
        p.age += delta;
        p.velocity += acceleration * delta;
        p.position += p.velocity * delta;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const double duration = std::isfinite(main.duration) ? std::max(0.0f, main.duration) : 0.0;
        const double before = elapsed_;
        elapsed_ += delta;
        // Only time inside the duration earns particles: with duration 1, a 0.1 s step from 0.95
        // counts as 0.05 s.
        const double emitting = std::min<double>(delta, std::max(0.0, duration - before));
        emitDebt_ = std::min(emitDebt_ + emitting * std::max(0.0f, emission.rateOverTime), kMostEmittedPerStep);
        const int now = static_cast<int>(emitDebt_);
        // The fraction carries over: rate 30 over 0.05 s owes 1.5, so one is emitted now and 0.5
        // waits.
        emitDebt_ -= now;
        Emit(now);
        if (elapsed_ >= duration) {
            if (main.loop && duration > 0) {
                // Keeps the overshoot, so 1.05 s into a 1 s loop resumes at 0.05.
                elapsed_ = std::fmod(elapsed_, duration);
                Emit(emission.burstCount);
            } else {
                emitting_ = false;
                finishing_ = true;
            }
        }
    }
    if (finishing_ && particles_.empty()) Finish();
}

void ParticleEffect::Finish() {
    finishing_ = false;
    playing_ = false;
    switch (main.stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: gameObject().SetActive(false); break;
        case ParticleStopAction::Destroy: scene().Destroy(gameObject()); break;
    }
}

void ParticleEffect::Draw(WorldPainter& painter) {
    const bool world = main.simulationSpace == ParticleSimulationSpace::World;
    const Vector3 scale = transform().LossyScale();
    // World sizes are turned into local units: at scale 2, size 1 becomes 0.5. A scale near zero
    // is left undivided.
    const float unitsPerWorld = world && std::abs(scale.x) > 1e-6f ? 1.0f / std::abs(scale.x) : 1.0f;
    for (const Particle& p : particles_) {
        const float t = math::Clamp01(p.age / p.lifetime);
        const float size = main.startSize * math::Lerp(1.0f, overLifetime.endSizeMultiplier, t) * unitsPerWorld;
        if (size <= 0) continue;
        Vector2 at = p.position;
        if (world) {
            const Vector3 local = transform().InverseTransformPoint(p.position);
            if (!std::isfinite(local.x) || !std::isfinite(local.y)) continue;
            at = {local.x, local.y};
        }
        painter.FillCircle(at, size / 2, Color::Lerp(main.startColor, overLifetime.endColor, t));
    }
}

}  // namespace rg::platform
