#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Math.h"

namespace pa {

// A burst or stream of small billboards. Hit effects scale `startSize` with the damage.
// `startSize` counts in `sizeUnit`s of world units, so a rule that sets it from a game number
// (damage x 0.5, which runs from 4 to 18 here) gives sparks, not domes, on a burst whose unit
// is small.
//
// Particles live in world space: they start at the object's position, fly off in random
// directions at `startSpeed`, fall with `gravity` and fade from `startColor` to `endColor` over
// their `lifetime`. They are simulated in the frame update (also headless), in scaled time, with
// a random source of their own so that effects never change the game's random sequence.
class ParticleSystem : public Component {
public:
    float startSize = 0.3f;
    float sizeUnit = 1;        // world units per unit of startSize
    float startSpeed = 3;
    float lifetime = 0.6f;
    int burstCount = 12;       // particles emitted at Play
    float rate = 0;            // particles per second while playing
    float duration = 0.5f;     // seconds of emission after Play
    Color startColor{1, 0.9f, 0.5f, 1};
    Color endColor{1, 0.4f, 0.1f, 0};
    float gravity = 0;
    // Adds its light to what lies behind it (sparks, embers, flames) instead of covering it as
    // dust and smoke do: a fading spark stays bright rather than turning the colour of mud.
    bool glow = false;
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
    float NextUnit();  // uniform in [0, 1)
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
    std::vector<Particle> particles_;
    std::uint32_t rng_ = 0;
};

}  // namespace pa
