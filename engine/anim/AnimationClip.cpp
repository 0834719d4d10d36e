/*
 * Finds a track's value by binary search over time-ordered keys, and turns elapsed play time into
 * a time inside the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace pa {

AnimValue AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time lies strictly between the first and last key here, so `next` exists and has a key
    // before it. With keys at 0, 1, 1 and 2, time 1 takes the later key at 1.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (ease == Ease::Step) return a.value;
    const float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    if (ease == Ease::Smooth) t = t * t * (3 - 2 * t);
    // Rotations are keyed in Euler degrees and interpolated as written, so a key pair of 0 and
    // 360 makes a full turn.
    AnimValue out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
    return out;
}

float AnimationClip::ClipTime(double elapsed) const {
    if (length <= 0) return 0;
    if (!loop) return static_cast<float>(std::min(elapsed, static_cast<double>(length)));
    // With a length of 2, 5 seconds give 1 and exactly 2 seconds give 0.
    return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
}

}  // namespace pa
