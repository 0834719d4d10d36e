#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/Operation.h"

namespace pa {

// One key of a track: the value at a time (seconds from the clip's start).
struct Keyframe {
    float time = 0;
    AnimValue value{};
};

// A property of one object under the animator, keyed over time.
struct AnimationTrack {
    enum class Ease {
        Linear,  // straight from key to key
        Smooth,  // eases out of each key and into the next
        Step,    // holds each key's value until the next key
    };
    std::string target;  // path from the animator's object ("" is the object itself)
    const AnimatedProperty* property = nullptr;
    Ease ease = Ease::Linear;
    // Keys are offsets from (factors of, turns from) the value the object had, so one clip
    // serves objects placed anywhere.
    bool relative = false;
    std::vector<Keyframe> keys;  // by time, at least one

    // The value at `time`: the first key's before it, the last key's after the last.
    AnimValue Evaluate(float time) const;
};

// A named operation called on a component when the clip passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string target;     // path from the animator's object ("" is the object itself)
    std::string component;  // type name; empty: the first component that has the operation
    std::string call;
    OpArg arg;
};

// Keyed tracks and events over `length` seconds, played once or looped.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    // Seconds into the clip after `elapsed` seconds of play.
    float ClipTime(double elapsed) const;
};

}  // namespace pa
