#pragma once
// A simple emitter: particles of the start colour and size leave the object in
// random directions and fade over their lifetime. Enough to be seen; it draws no
// textures and has no modules. Its random numbers are its own, so effects never
// disturb the game's seeded sequence.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    ParticleSystem() { frameCallbacks_ = true; }
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    Color startColor = Color::white();
    float startSize = 0.15f;
    float startSpeed = 2.0f;
    float startLifetime = 0.8f;
    float rateOverTime = 20.0f;  // particles per second while playing
    int burstCount = 12;         // particles emitted at once when it starts playing
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 300;
    Vector3 gravity{0, 0, 0};

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
    std::minstd_rand rng_{static_cast<uint32_t>(GetInstanceID()) * 2654435761u + 1u};
};

}  // namespace engine
