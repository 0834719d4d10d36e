#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace pa::test {

// A world that runs frames at a fixed step, for tests that build small scenes in code.
class WorldFixture : public ::testing::Test {
protected:
    static constexpr float FrameDt = 1.0f / 60.0f;

    World world{1};

    void RunFrames(int frames, float dt = FrameDt) {
        for (int i = 0; i < frames; ++i) world.Frame(dt);
    }
    // Runs whole frames until at least `seconds` of scaled time have passed.
    void RunFor(float seconds, float dt = FrameDt) {
        double end = world.time().time + seconds - 1e-6;
        while (world.time().time < end) world.Frame(dt);
    }
};

}  // namespace pa::test
