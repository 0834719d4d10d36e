#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/World.h"

namespace pa {

namespace {
// More live particles than this in one system are not emitted: a runaway rate cannot eat
// the frame.
constexpr size_t MaxParticles = 2000;
}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("sizeUnit", &ParticleSystem::sizeUnit);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("lifetime", &ParticleSystem::lifetime);
    t.Field("burstCount", &ParticleSystem::burstCount);
    t.Field("rate", &ParticleSystem::rate);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("gravity", &ParticleSystem::gravity);
    t.Field("glow", &ParticleSystem::glow);
    t.Field("playOnStart", &ParticleSystem::playOnStart);
    t.Field("loop", &ParticleSystem::loop);
    t.Operation("Play", &ParticleSystem::Play);
    t.Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::OnStart() {
    if (playOnStart) Play();
}

void ParticleSystem::Play() {
    if (rng_ == 0) {
        // Seeded from where and when it first plays: reproducible in a reproducible run.
        std::uint32_t h = 2166136261u;
        for (char c : object().name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        if (InWorld()) h ^= static_cast<std::uint32_t>(world().time().frameCount) * 2654435761u;
        rng_ = h ? h : 1;
    }
    playing_ = true;
    playTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

float ParticleSystem::NextUnit() {
    // xorshift32: small, fast and good enough for sparks.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
    const Vec3 origin = transform().position();
    const float life = std::max(lifetime, 0.0f);
    for (int i = 0; i < count && particles_.size() < MaxParticles; ++i) {
        // A uniform direction on the sphere.
        float z = 2 * NextUnit() - 1;
        float a = 2 * std::numbers::pi_v<float> * NextUnit();
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Vec3 dir(r * std::cos(a), z, r * std::sin(a));
        // A little spread in speed so a burst does not read as a perfect shell.
        float speed = startSpeed * (0.6f + 0.4f * NextUnit());
        particles_.push_back({origin, dir * speed, 0.0f, life, startSize * sizeUnit});
    }
}

void ParticleSystem::OnUpdate() {
    const float dt = world().time().deltaTime;
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (!playing_) return;
    playTime_ += dt;
    if (rate > 0) {
        emitDebt_ += rate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (playTime_ >= duration) {
        if (loop) {
            playTime_ = 0;
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

PA_REGISTER_COMPONENT(ParticleSystem)

}  // namespace pa
