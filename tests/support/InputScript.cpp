/*
 * Collects timed input events in call order and sorts them only when they are written out as text;
 * two ready-made scripts are built on that.
 */
#include "support/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pa::test {

Script& Script::At(double t, const std::string& event) {
    events_.emplace_back(t, event);
    return *this;
}

Script& Script::Every(double period, double from, double to, const std::string& event) {
    // Working each time out from `i` keeps rounding errors from adding up. `period` must be above
    // zero, or `t` never climbs past `to`.
    for (int i = 0;; ++i) {
        double t = std::round((from + i * period) * 1000) / 1000;
        if (t > to + 1e-9) break;
        events_.emplace_back(t, event);
    }
    return *this;
}

std::string Script::Text() const {
    std::vector<std::pair<double, std::string>> sorted = events_;
    // Stable, so events at equal times keep call order: at 5 s Brawl presses w before it taps j.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    char time[32];
    for (const auto& [t, event] : sorted) {
        std::snprintf(time, sizeof time, "%.3f ", t);
        text += time + event + "\n";
    }
    return text;
}

// The first 8 s round taps u at 12, holds d for 0.3 s and taps l at 12.4; the last starts at 116.
Script Brawl() {
    Script s;
    s.At(ControlsShown, "key down w")
        .Every(0.26, ControlsShown, 120, "key tap j")
        .Every(1.0, ControlsShown, 120, "key tap k")
        .Every(8, 12, 120, "key tap u")
        .Every(8, 12.05, 120, "key down d")
        .Every(8, 12.35, 120, "key up d")
        .Every(8, 12.4, 120, "key tap l");
    return s;
}

Script Siege() {
    Script s;
    s.At(ControlsShown, "key down w").Every(0.26, ControlsShown, 120, "key tap j").Every(1.0, ControlsShown, 120, "key tap k");
    return s;
}

}  // namespace pa::test
