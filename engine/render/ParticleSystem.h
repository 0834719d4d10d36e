#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {

// A burst or stream of small billboards. Hit effects scale `startSize` with the damage.
class ParticleSystem : public Component {
public:
    float startSize = 0.3f;
    float startSpeed = 3;
    float lifetime = 0.6f;
    int burstCount = 12;       // particles emitted at Play
    float rate = 0;            // particles per second while playing
    float duration = 0.5f;     // seconds of emission after Play
    Color startColor{1, 0.9f, 0.5f, 1};
    Color endColor{1, 0.4f, 0.1f, 0};
    float gravity = 0;
    bool playOnStart = true;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    static void Describe(TypeBuilder<ParticleSystem>& t);
    void OnStart() override;
    void OnUpdate() override;

    struct Particle {
        Vec3 position, velocity;
        float age, life, size;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void Emit(int count);
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace pa
