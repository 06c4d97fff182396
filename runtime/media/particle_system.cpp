/*
 * Registers the emitter's fields and runs its particles on the CPU. play() resets the emission
 * state and emits the burst at once; simulate() then ages, moves and removes particles before
 * adding the continuous share. Both add through emit(), which holds the list to kMaxLive. Stopping
 * or replaying leaves live particles in place.
 */
#include "runtime/media/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/engine.h"

namespace rt {

RT_REGISTER(ParticleSystem) {
    c.field("burst", &ParticleSystem::burst).within(0, ParticleSystem::kMaxBurst);
    c.field("rate", &ParticleSystem::rate).within(0, ParticleSystem::kMaxRate);
    c.field("duration", &ParticleSystem::duration).within(0, 3600);
    c.field("lifetime", &ParticleSystem::lifetime).within(0, 60);
    c.field("speed", &ParticleSystem::speed);
    c.field("spread", &ParticleSystem::spread);
    c.field("direction", &ParticleSystem::direction);
    c.field("gravity", &ParticleSystem::gravity);
    c.field("size_start", &ParticleSystem::size_start).within(0, 100);
    c.field("size_end", &ParticleSystem::size_end).within(0, 100);
    c.field("color_start", &ParticleSystem::color_start);
    c.field("color_end", &ParticleSystem::color_end);
    c.field("sprite", &ParticleSystem::sprite).asset_path();
    c.field("order", &ParticleSystem::order).within(-10000, 10000);
    c.field("play_on_awake", &ParticleSystem::play_on_awake);
    c.computed("plays", [](const ParticleSystem& p) { return p.plays_; });
    c.computed("live", [](const ParticleSystem& p) { return p.particles_.size(); });
}

void ParticleSystem::play() {
    // On an inactive object the call does nothing, so the play count and the event record stay as
    // they were.
    if (!object().active_in_hierarchy()) return;
    ++plays_;
    engine().events().record("particles", object().name());
    // With a rate of 0, is_playing() is false even while the burst is still alive.
    emitting_ = rate > 0;
    emit_time_ = 0;
    emit_debt_ = 0;
    emit(burst);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::on_awake() {
    if (play_on_awake && enabled()) play();
}

void ParticleSystem::emit(int count) {
    // A script may set any burst while the game runs: memory stays bounded all the same.
    count = std::clamp(count, 0, kMaxLive - static_cast<int>(particles_.size()));
    std::uniform_real_distribution<float> unit(0, 1);
    const Vec3 origin = object().position();
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    // A burst grows the list once, not in doublings particle by particle; the room is kept for
    // the next burst.
    const std::size_t wanted = particles_.size() + static_cast<std::size_t>(count);
    if (wanted > particles_.capacity())
        particles_.reserve(std::max(wanted, 2 * particles_.capacity()));
    for (int i = 0; i < count; ++i) {
        // The offset is up to half the spread either way: direction 90 with spread 60 gives 60 to
        // 120 degrees.
        const float angle = (direction + (unit(rng_) - 0.5f) * spread) * kDeg;
        const float v = speed * (0.6f + 0.4f * unit(rng_));
        particles_.push_back({origin,
                              {std::cos(angle) * v, std::sin(angle) * v, 0},
                              0,
                              lifetime * (0.7f + 0.3f * unit(rng_))});
    }
}

void ParticleSystem::simulate(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Faded particles go before new ones are emitted, which frees their room under kMaxLive. This
    // comes before the emitting check, so particles still fade after stop().
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    emit_time_ += dt;
    emit_debt_ += rate * dt;
    // Whole particles are emitted and the fraction carries over: at rate 50 and dt 0.03 the debt
    // is 1.5, so one is emitted and 0.5 waits for the next step.
    const int n = static_cast<int>(emit_debt_);
    emit_debt_ -= n;
    emit(n);
    if (duration > 0 && emit_time_ >= duration) emitting_ = false;
}

}  // namespace rt
