#pragma once

#include <memory>

#include "engine/core/WorldService.h"

namespace pa {

class World;

// A short buzz in the player's hands when something hits them: the phone's vibration motor in
// a browser, a gamepad's rumble on the desktop, nothing headless. The game asks through Pulse;
// which back end is installed is the runtime's choice (see InstallPlayServices), and the
// player's setting turns it off.
class Haptics : public WorldService {
public:
    // The haptics installed in `world`. Throws std::logic_error when none is: every world the
    // game plays in gets them with its play services.
    static Haptics& Of(World& world);

    // Whether anything here can vibrate now (a settings screen offers the switch only then).
    virtual bool CanVibrate() const = 0;

    // The player's switch; on by default.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // Vibrates for `seconds` at `strength` (0..1) when enabled and possible; counted in the run
    // report as "vibrations" either way it is asked while enabled, so a headless run shows it.
    void Pulse(World& world, float seconds, float strength = 1);

protected:
    virtual void Vibrate(float seconds, float strength) = 0;

private:
    bool enabled_ = true;
};

// No motor at all: headless runs, tests, machines without a gamepad back end.
class NoHaptics : public Haptics {
public:
    bool CanVibrate() const override { return false; }

protected:
    void Vibrate(float, float) override {}
};

// The haptics of a run with a window on this platform; each platform folder (desktop/, web/)
// builds its own.
std::unique_ptr<Haptics> MakeWindowHaptics();

}  // namespace pa
