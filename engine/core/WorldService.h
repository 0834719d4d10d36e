#pragma once

namespace pa {

class World;

// A subsystem that takes part in the frame: input, physics, rendering, audio. The world calls
// the hooks at their places in the frame order.
class WorldService {
public:
    virtual ~WorldService() = default;
    // Step 1 of a frame: poll input.
    virtual void BeginFrame(World&) {}
    // Step 2: one fixed physics step of Time::fixedDeltaTime (only at a non-zero time scale).
    virtual void FixedStep(World&, float /*dt*/) {}
    // Step 7: draw, mix, present. Skipped headless by the services themselves.
    virtual void EndFrame(World&) {}
    // Right before a scene is replaced, and right after the new one was created.
    virtual void BeforeSceneChange(World&) {}
    virtual void AfterSceneChange(World&) {}
};

}  // namespace pa
