#include <algorithm>
#include <cmath>

#include <emscripten.h>

#include "engine/platform/Haptics.h"

namespace pa {

namespace {

// The phone's vibration motor, through navigator.vibrate. Its only setting is a length, so a
// weak pulse is a shorter one. Browsers without it (most desktops, iOS Safari) vibrate nothing.
class BrowserHaptics : public Haptics {
public:
    bool CanVibrate() const override {
        return EM_ASM_INT({ return typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
    }

protected:
    void Vibrate(float seconds, float strength) override {
        const int ms = static_cast<int>(std::lround(1000.0 * seconds * std::clamp(strength, 0.2f, 1.0f)));
        if (ms <= 0) return;
        // A page that was never touched may not vibrate; the browser then ignores the call.
        EM_ASM({
            if (typeof navigator.vibrate === 'function') navigator.vibrate($0);
        }, ms);
    }
};

}  // namespace

std::unique_ptr<Haptics> MakeWindowHaptics() { return std::make_unique<BrowserHaptics>(); }

}  // namespace pa
