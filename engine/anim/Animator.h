#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace pa {

class AnimationController;  // an asset: states, transitions on parameters, clips
struct AnimTransition;

// Drives an object's animation from named parameters: floats, bools and triggers. A trigger
// stays set until a transition consumes it (or ResetTrigger clears it).
//
// Each frame, in scaled game time (unless `unscaledTime`): the first transition whose
// conditions hold is taken (transitions from any state first, then those of the current
// state, each in file order), the state's clip advances, events it passes are called, and the
// clip poses the objects under the animator. At a time scale of 0 nothing moves, nothing is
// taken and no event fires. Without a controller the animator only keeps its parameters. The
// same runs headless: nothing here draws.
//
// Switching the animator or its object off gives the pose back and forgets the state and any
// trigger still waiting; switched on again it starts over from the default state, so a panel
// shown a second time plays its entrance again. Floats and bools are kept.
class Animator : public Component {
public:
    AssetRef<AnimationController> controller;
    float speed = 1;            // playback rate; 0 holds the pose
    bool unscaledTime = false;  // plays on through a time scale of 0 (pause menus)

    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Unset parameters read as the controller's default, else 0 / false.
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;
    // How many times a trigger was set since creation (tests and diagnostics).
    int TriggerCount(const std::string& name) const;

    // Jumps to a state at once, from its start (no cross-fade).
    void Play(const std::string& state);
    // The current state's name ("" without a controller), and how far into it: 1 is the end of
    // its clip's first pass.
    std::string currentState() const;
    float normalizedTime() const;
    bool inTransition() const { return blending_; }

    static void Describe(TypeBuilder<Animator>& t);

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void TraceEvent(const char* type, const char* field, const std::string& name) const;
    struct Binding {
        Ref<SceneObject> target;
        const AnimatedProperty* property = nullptr;
        AnimValue rest{};  // the value before the animator took over
        AnimValue last{};
        bool written = false;
    };
    struct Playing {
        int state = -1;
        double time = 0;
        bool fresh = true;  // no frame has advanced it yet: an event at 0 is still ahead
    };

    bool EnsureBound();
    void Bind();
    void Unbind();
    void Enter(int state, float duration);
    bool ConditionsHold(const AnimTransition& transition) const;
    void TakeTransition();
    // Advances by `dt`; fires the events passed when `fire`. False if the animator is gone
    // (an event destroyed it) or its controller was changed by an event.
    bool Advance(Playing& playing, double dt, bool fire);
    bool FireEvents(int clip, double from, double to, bool fresh);
    void CallEvent(int clip, size_t event);
    AnimValue StateValue(const Playing& playing, size_t binding) const;
    void ApplyPose();
    void ReportOnce(const std::string& key, const std::string& line);

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> triggerCounts_;

    std::shared_ptr<const AnimationController> bound_;
    std::vector<Binding> bindings_;
    std::vector<std::vector<int>> trackOf_;  // [clip][binding]: index of the clip's track, -1 none
    Playing current_;
    Playing previous_;  // the state faded out of while blending_
    bool blending_ = false;
    double blendTime_ = 0;
    double blendDuration_ = 0;
    int enterCount_ = 0;  // bumped on every state change, so events of a left state stop
    std::set<std::string> reported_;
};

}  // namespace pa
