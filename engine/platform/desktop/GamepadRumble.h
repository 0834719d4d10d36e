#pragma once

#include "engine/platform/Haptics.h"

namespace pa {

// The desktop's vibration: the rumble motors of every connected gamepad that has them (the
// window opens the pads). With none connected nothing vibrates and the switch is not offered.
class GamepadRumble : public Haptics {
public:
    bool CanVibrate() const override;

protected:
    void Vibrate(float seconds, float strength) override;
};

}  // namespace pa
