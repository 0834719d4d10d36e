/*
 * Runs a state machine over named parameters and writes the resulting pose onto objects found
 * below the animator. EnsureBound compares the assigned controller with bound_, and on a
 * difference undoes the old pose and builds bindings_ and trackOf_, the tables that posing
 * indexes. OnUpdate then works in a fixed order: take at most one transition, advance the playing
 * state and fire its events, advance the state being faded out, write the pose. Events call into
 * arbitrary components and can re-enter Play or swap the controller, so the code after each call
 * checks whether its state still stands.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimationController.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/run/Trace.h"

namespace pa {

namespace {
// Frames that span more passes of a tiny looping clip than this fire the events of the last
// ones only: a hitch must not turn into thousands of calls.
constexpr long MaxPassesPerFrame = 64;
}  // namespace

void Animator::TraceEvent(const char* type, const char* field, const std::string& name) const {
    if (Trace* trace = InWorld() ? Trace::Of(world()) : nullptr)
        trace->Write(type, {{"object", Trace::PathOf(object())}, {field, name}});
}

void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    ++triggerCounts_[name];
    TraceEvent("anim.trigger", "parameter", name);
}

void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }

// A value that was set wins even if the controller does not declare the name, and it survives a
// change of controller. Defaults come from `controller` rather than bound_, so they can be read
// before the first bind.
float Animator::GetFloat(const std::string& name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    const AnimParameter* p = controller ? controller->FindParameter(name) : nullptr;
    return p ? p->defaultFloat : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    if (auto it = bools_.find(name); it != bools_.end()) return it->second;
    const AnimParameter* p = controller ? controller->FindParameter(name) : nullptr;
    return p && p->defaultBool;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = triggerCounts_.find(name);
    return it == triggerCounts_.end() ? 0 : it->second;
}

std::string Animator::currentState() const {
    if (!bound_ || current_.state < 0) return {};
    return bound_->states[static_cast<size_t>(current_.state)].name;
}

// The time is not wrapped for looping clips, so the result keeps growing past 1: halfway through
// the third pass it reads 2.5.
float Animator::normalizedTime() const {
    if (!bound_ || current_.state < 0) return 0;
    return static_cast<float>(current_.time / bound_->StateLength(current_.state));
}

// Keys stay in reported_ across Unbind, so switching the animator off and on does not repeat the
// same warnings.
void Animator::ReportOnce(const std::string& key, const std::string& line) {
    if (reported_.insert(key).second && InWorld()) world().log().Warning(line);
}

bool Animator::EnsureBound() {
    if (controller.shared() != bound_) {
        // The old pose must be undone before Bind reads rest values, otherwise the new controller
        // would take a half-animated value as the rest.
        Unbind();
        if (controller) Bind();
    }
    return bound_ != nullptr;
}

void Animator::Bind() {
    bound_ = controller.shared();
    const AnimationController& c = *bound_;
    // One binding per pair of target path and property, shared by the clips that animate it, so
    // that a property has a single rest value and can be blended between clips.
    std::map<std::pair<std::string, const AnimatedProperty*>, int> index;
    for (const AnimationClip& clip : c.clips)
        for (const AnimationTrack& track : clip.tracks) {
            auto key = std::make_pair(track.target, track.property);
            if (index.contains(key)) continue;
            index[key] = static_cast<int>(bindings_.size());
            Binding b;
            b.property = track.property;
            Transform* target = transform().Find(track.target);
            const std::string where = "animator on \"" + object().name + "\" (" + c.path + "): ";
            if (!target) {
                ReportOnce("target:" + track.target, where + "no object \"" + track.target + "\" to animate");
            } else if (!track.property->get(target->object(), b.rest)) {
                ReportOnce("property:" + track.target + ":" + track.property->name,
                           where + "\"" + target->object().name + "\" has no " + track.property->name + " to animate");
            } else {
                b.target = Ref<SceneObject>(target->object());
            }
            // A binding is added even when its target or property is missing. It keeps the indices
            // in step with trackOf_, and ApplyPose skips it because its target is empty.
            bindings_.push_back(b);
        }
    // If clip 0 animates A, and clip 1 animates A and then B, the bindings are A = 0 and B = 1,
    // and the table becomes {0, -1} for clip 0 and {0, 1} for clip 1.
    trackOf_.assign(c.clips.size(), std::vector<int>(bindings_.size(), -1));
    for (size_t ci = 0; ci < c.clips.size(); ++ci)
        for (size_t ti = 0; ti < c.clips[ci].tracks.size(); ++ti) {
            const AnimationTrack& track = c.clips[ci].tracks[ti];
            int& slot = trackOf_[ci][static_cast<size_t>(index[{track.target, track.property}])];
            if (slot < 0) slot = static_cast<int>(ti);  // a second track of the same property is ignored
        }
    Enter(c.defaultState, 0);
    // Posing right away shows the default state from its start without waiting for a frame with
    // time in it.
    ApplyPose();
}

void Animator::Unbind() {
    // What the old controller posed goes back to how it was.
    for (Binding& b : bindings_)
        if (b.written && b.target) b.property->set(*b.target, b.rest);
    bindings_.clear();
    trackOf_.clear();
    bound_.reset();
    current_ = {};
    previous_ = {};
    blending_ = false;
}

// A cross-fade needs a duration above 0 and a state to fade from; otherwise the switch is
// immediate. Two states at most are blended: entering a third during a fade makes the current one
// the source and drops the older one.
void Animator::Enter(int state, float duration) {
    if (duration > 0 && current_.state >= 0) {
        previous_ = current_;
        blending_ = true;
        blendTime_ = 0;
        blendDuration_ = duration;
    } else {
        blending_ = false;
    }
    current_ = Playing{state, 0, true};
    ++enterCount_;
    if (state >= 0) TraceEvent("anim.state", "state", bound_->states[static_cast<size_t>(state)].name);
}

void Animator::Play(const std::string& state) {
    if (!EnsureBound()) {
        ReportOnce("play:" + state, "animator on \"" + object().name + "\" has no controller to play \"" + state + "\"");
        return;
    }
    const int index = bound_->FindState(state);
    if (index < 0) {
        ReportOnce("play:" + state, "animator on \"" + object().name + "\" (" + bound_->path + "): no state \"" + state + "\"");
        return;
    }
    // Entering with duration 0 also ends a running cross-fade. The pose is written here, so the
    // jump is visible even while time stands still and OnUpdate returns early.
    Enter(index, 0);
    ApplyPose();
}

// All conditions must hold, and an empty list holds, which lets a transition depend on its exit
// time alone. Both comparisons are strict: a value equal to the threshold passes neither Greater
// nor Less.
bool Animator::ConditionsHold(const AnimTransition& transition) const {
    for (const AnimCondition& c : transition.conditions) {
        switch (c.test) {
            case AnimCondition::Test::Greater:
                if (!(GetFloat(c.parameter) > c.threshold)) return false;
                break;
            case AnimCondition::Test::Less:
                if (!(GetFloat(c.parameter) < c.threshold)) return false;
                break;
            case AnimCondition::Test::Equals:
                if (GetBool(c.parameter) != c.value) return false;
                break;
            case AnimCondition::Test::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
        }
    }
    return true;
}

void Animator::TakeTransition() {
    const AnimationController& c = *bound_;
    // Measured before this frame's advance, so an exit time reached during one frame is acted on
    // in the next.
    const float normalized = normalizedTime();
    auto consider = [&](const AnimTransition& t) {
        // The self check covers transitions from any state only; one listed from a state to itself
        // restarts that state whatever the flag says.
        if (t.from == AnimTransition::AnyState && t.to == current_.state && !t.canTransitionToSelf) return false;
        if (t.hasExitTime && normalized < t.exitTime) return false;
        if (!ConditionsHold(t)) return false;
        // Triggers are cleared only once every check has passed, so a transition that fails on
        // another condition leaves them waiting.
        for (const AnimCondition& cond : t.conditions)
            if (cond.test == AnimCondition::Test::Trigger) {
                triggers_[cond.parameter] = false;  // consumed
                TraceEvent("anim.consume", "parameter", cond.parameter);
            }
        Enter(t.to, t.duration);
        return true;
    };
    for (const AnimTransition& t : c.transitions)
        if (t.from == AnimTransition::AnyState && consider(t)) return;
    for (const AnimTransition& t : c.transitions)
        if (t.from == current_.state && consider(t)) return;
}

// The receiver is the first living component with the named type or, when no type is named, the
// first that has the operation. Problems are reported once per clip and event, so a looping clip
// does not flood the log.
void Animator::CallEvent(int clip, size_t eventIndex) {
    const AnimationClip& c = bound_->clips[static_cast<size_t>(clip)];
    const AnimationEvent& e = c.events[eventIndex];
    const std::string where = "animation event \"" + e.call + "\" of clip \"" + c.name + "\" (" + bound_->path + ")";
    const std::string key = "event:" + std::to_string(clip) + ":" + std::to_string(eventIndex);
    Transform* target = transform().Find(e.target);
    if (!target) {
        ReportOnce(key, where + ": no object \"" + e.target + "\" under \"" + object().name + "\"");
        return;
    }
    Component* receiver = nullptr;
    for (const auto& comp : target->object().components()) {
        if (!comp->IsAlive()) continue;
        const bool named = e.component.empty() ? comp->type().FindOperation(e.call) != nullptr
                                               : comp->type().name() == e.component;
        if (named) {
            receiver = comp.get();
            break;
        }
    }
    if (!receiver) {
        ReportOnce(key, where + ": \"" + target->object().name + "\" has no " +
                            (e.component.empty() ? "component with that operation" : e.component));
        return;
    }
    // The strings used in the handler were built before the call, because the call may unbind this
    // animator and reset bound_. Exceptions not derived from std::logic_error pass through to the
    // caller.
    try {
        receiver->Invoke(e.call, e.arg);
    } catch (const std::logic_error& error) {
        ReportOnce(key, where + ": " + error.what());
    }
}

// Fires events in the half-open span (from, to], pass by pass. With a looping clip of length 1,
// going from 0.9 to 2.3 covers passes 0 to 2: times above 0.9 in pass 0, the whole of pass 1, and
// times up to 0.3 in pass 2.
bool Animator::FireEvents(int clip, double from, double to, bool fresh) {
    const AnimationClip& c = bound_->clips[static_cast<size_t>(clip)];
    if (c.events.empty()) return true;
    const double length = c.length;
    // The pass an instant belongs to: the end of a pass is part of it, the start of the next
    // pass is not yet reached.
    auto passOf = [&](double x) { return x <= 0 ? 0L : static_cast<long>(std::ceil(x / length)) - 1; };
    const long first = fresh ? 0 : passOf(from);
    // A clip that does not loop has pass 0 only. Once its time is beyond the end, `first` is at
    // least 1 and the loop below does not run, so its events are not repeated.
    const long last = c.loop ? passOf(to) : 0;
    const int entered = enterCount_;
    // Shares ownership of the controller, so `c` and its events stay valid when an event replaces
    // the controller.
    const auto self = bound_;
    // With first = 0 and last = 100 the loop starts at pass 36. That pass is not `first`, so it is
    // covered from its beginning.
    for (long pass = std::max(first, last - MaxPassesPerFrame); pass <= last; ++pass) {
        const double base = static_cast<double>(pass) * length;
        // Minus infinity lets an event at time 0 fire on a fresh state and at the start of each
        // later pass; a lower bound of 0 would exclude it.
        const double lo = (pass == first && !fresh) ? from - base : -std::numeric_limits<double>::infinity();
        const double hi = std::min(to - base, length);
        for (size_t i = 0; i < c.events.size(); ++i) {
            const double t = c.events[i].time;
            if (t <= lo || t > hi) continue;
            CallEvent(clip, i);
            // An event may destroy this animator, replace its controller or change its state.
            if (!IsAlive() || controller.shared() != self) return false;
            // The state was left or re-entered, so the remaining events belong to a past playback.
            // The controller is unchanged, and true lets the caller go on to pose the new state.
            if (enterCount_ != entered) return true;
        }
    }
    return true;
}

bool Animator::Advance(Playing& playing, double dt, bool fire) {
    if (playing.state < 0) return true;
    const AnimState& state = bound_->states[static_cast<size_t>(playing.state)];
    const double from = playing.time;
    const bool fresh = playing.fresh;
    // Time and the fresh flag are stored before events fire, because `playing` may refer to
    // current_, which an event calling Play replaces. Storing them afterwards would overwrite the
    // new state's start.
    playing.time += dt * state.speed;
    playing.fresh = false;
    if (fire && state.clip >= 0) return FireEvents(state.clip, from, playing.time, fresh);
    return true;
}

// Falls back to the rest value when the state has no clip or its clip does not animate this
// property, so a property moved by one state returns to rest in a state that ignores it.
AnimValue Animator::StateValue(const Playing& playing, size_t binding) const {
    const Binding& b = bindings_[binding];
    if (playing.state < 0) return b.rest;
    const int clip = bound_->states[static_cast<size_t>(playing.state)].clip;
    if (clip < 0) return b.rest;
    const int track = trackOf_[static_cast<size_t>(clip)][binding];
    if (track < 0) return b.rest;
    const AnimationClip& c = bound_->clips[static_cast<size_t>(clip)];
    const AnimationTrack& t = c.tracks[static_cast<size_t>(track)];
    const AnimValue value = t.Evaluate(c.ClipTime(playing.time));
    return t.relative ? b.property->ApplyRelative(b.rest, value) : value;
}

void Animator::ApplyPose() {
    // The current state's share of the mix: 0.1 seconds into a 0.4 second fade it is 0.25.
    const float weight = blending_ && blendDuration_ > 0
                             ? static_cast<float>(std::min(1.0, blendTime_ / blendDuration_))
                             : 1.0f;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        if (!b.target) continue;
        AnimValue value = StateValue(current_, i);
        if (blending_) value = b.property->Mix(StateValue(previous_, i), value, weight);
        // Unchanged values are not written again: a write moves physics bodies and marks
        // transforms as changed.
        if (b.written && value == b.last) continue;
        b.property->set(*b.target, value);
        b.last = value;
        b.written = true;
    }
}

void Animator::OnStart() { EnsureBound(); }

void Animator::OnDisable() {
    // The next OnUpdate binds afresh, entering the default state.
    Unbind();
    // Trigger counts are not reset here, as they cover the animator's whole life.
    for (auto& [name, set] : triggers_) set = false;
}

void Animator::OnUpdate() {
    if (!EnsureBound()) return;
    const Time& time = world().time();
    // A negative speed counts as 0, so playback does not run backwards through this setting.
    const double dt = static_cast<double>(unscaledTime ? time.unscaledDeltaTime : time.deltaTime) *
                      std::max(0.0f, speed);
    // Returning before TakeTransition keeps triggers set during a pause waiting until time moves
    // again.
    if (dt <= 0) return;
    TakeTransition();
    // On false the animator may be destroyed or its tables may belong to a replaced controller, so
    // nothing more is touched this frame.
    if (!Advance(current_, dt, true)) return;
    if (blending_) {
        // The outgoing state keeps moving during the fade but fires no events; only the current
        // state does.
        Advance(previous_, dt, false);
        blendTime_ += dt;
        if (blendTime_ >= blendDuration_) blending_ = false;
    }
    ApplyPose();
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Field("unscaledTime", &Animator::unscaledTime);
    // Registered by name so that they can be invoked as operations; an animation event naming Play
    // is one way a state can change in the middle of FireEvents.
    t.Operation("SetTrigger", &Animator::SetTrigger);
    t.Operation("ResetTrigger", &Animator::ResetTrigger);
    t.Operation("Play", &Animator::Play);
}

PA_REGISTER_COMPONENT(Animator)

}  // namespace pa
