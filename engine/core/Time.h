#pragma once

namespace pa {

// Frame time of a world. Everything the game times runs in scaled time: a time scale of 0
// stops physics, delayed calls and every time-scaled movement.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;

    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float timeScale = 1;
    double time = 0;              // scaled seconds since the world began
    double unscaledTime = 0;
    long long frameCount = 0;
};

}  // namespace pa
