#pragma once

#include "engine/platform/Haptics.h"

namespace pa::test {

// A motor that can vibrate and counts the buzzes it was asked for into `*pulses`, which outlives
// it (the world owns the haptics).
class CountingHaptics : public Haptics {
public:
    explicit CountingHaptics(int* pulses) : pulses_(pulses) {}
    bool CanVibrate() const override { return true; }

protected:
    void Vibrate(float, float) override { ++*pulses_; }

private:
    int* pulses_;
};

}  // namespace pa::test
