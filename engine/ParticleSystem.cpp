/*
 * Ages and moves the live particles on each Update, then adds new ones while playing. Play resets
 * the clock and the emission debt and fires the burst; Update turns elapsed time into counts for
 * Emit. Unless cleared, particles live on after playing ends.
 */
#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vector3 origin = transform()->position();
    // Particles over the cap are dropped, not postponed: Update subtracts them from the debt
    // regardless.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        float angle = unit(rng_) * 2 * Mathf::PI;
        float speed = startSpeed * (0.5f + unit(rng_));
        particles_.push_back({origin, Vector3{std::cos(angle), std::sin(angle), 0} * speed, 0,
                              startLifetime * (0.7f + 0.6f * unit(rng_)), startSize, startColor});
    }
}

void ParticleSystem::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    playTime_ += dt;
    emitDebt_ += rateOverTime * dt;
    // The fraction carries over: at 20 per second and 0.02 s frames the debt reaches 1.2 on the
    // third, emitting one and keeping 0.2.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (!looping && playTime_ >= duration) playing_ = false;
}

}  // namespace engine
