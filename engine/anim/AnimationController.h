#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

namespace pa {

enum class AnimParameterType { Float, Bool, Trigger };

// A parameter the controller offers, with the value it has until code sets it.
struct AnimParameter {
    std::string name;
    AnimParameterType type = AnimParameterType::Float;
    float defaultFloat = 0;
    bool defaultBool = false;
};

// One test on a parameter; a transition needs all of its conditions.
struct AnimCondition {
    enum class Test { Greater, Less, Equals, Trigger };
    std::string parameter;
    Test test = Test::Trigger;
    float threshold = 0;  // Greater, Less
    bool value = false;   // Equals
};

struct AnimState {
    std::string name;
    int clip = -1;  // index into clips; -1: the state poses nothing of its own
    float speed = 1;
};

struct AnimTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;
    int to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;  // in passes of the state's clip: 1 is the end of the first pass
    float duration = 0;  // seconds of cross-fade
    bool canTransitionToSelf = false;  // for transitions from any state
};

// An animation state machine, loaded from assets/animation/*.json (the format is in
// docs/animation.md): parameters, clips, states and the transitions between them.
class AnimationController : public Asset {
public:
    std::vector<AnimParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    int defaultState = 0;

    const AnimParameter* FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;  // -1 when there is none
    int FindClip(std::string_view name) const;
    // Length of a state's clip in seconds; 1 for a state without a clip.
    float StateLength(int state) const;
};

using AnimationControllerRef = AssetRef<AnimationController>;

}  // namespace pa
