/*
 * Looks up parameters, states and clips by name, returning the first match in list order, and
 * gives the length to use for a state.
 */
#include "engine/anim/AnimationController.h"

namespace pa {

const AnimParameter* AnimationController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

int AnimationController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimationController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

float AnimationController::StateLength(int state) const {
    // A state index out of range also counts as 1 second. A clip index of 0 or more must lie
    // within `clips`.
    if (state < 0 || state >= static_cast<int>(states.size())) return 1;
    const int clip = states[static_cast<size_t>(state)].clip;
    return clip < 0 ? 1.0f : clips[static_cast<size_t>(clip)].length;
}

}  // namespace pa
