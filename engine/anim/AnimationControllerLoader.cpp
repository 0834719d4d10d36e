/*
 * Turns the JSON text of an animation controller into an AnimationController, or throws a
 * ContentError at the first thing wrong, with the asset's path and the place inside the JSON. Load
 * reads the file, Parse checks nesting and syntax, and Build runs the section readers. These go
 * from parameters and clips to states and then transitions, because the later sections look up
 * names that the earlier ones stored in the controller. One Reader is handed through all of them
 * to check types and ranges and to report errors.
 */
#include "engine/anim/AnimationControllerLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/core/AssetLoaders.h"
#include "engine/core/ComponentType.h"
#include "engine/core/FieldContext.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/JsonExcerpt.h"
#include "engine/core/ReadFile.h"

namespace pa {

namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& v) { return Excerpt(v); }

// Checks single JSON values and reports errors. It holds just the asset's path; the place inside
// the JSON is passed to each call as text such as "states.Run.speed", so one Reader serves the
// whole document.
class Reader {
public:
    explicit Reader(std::string assetPath) : file_(std::move(assetPath)) {}

    // Does not return, and the readers rely on that: they use a looked-up pointer or index right
    // after the check that calls Fail.
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw ContentError(file_, path, message);
    }

    // Makes a misspelt optional key an error instead of a setting that is silently ignored. The
    // message lists the allowed keys.
    void OnlyKeys(const Json& object, const std::string& path, std::initializer_list<const char*> allowed) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            std::string list;
            for (const char* a : allowed) {
                known = known || it.key() == a;
                list += std::string(list.empty() ? "" : ", ") + a;
            }
            if (!known) Fail(Join(path, it.key()), "unknown key (expected one of: " + list + ")");
        }
    }

    // Hands back the same reference it was given, so the result lives only as long as the caller's
    // JSON.
    const Json& Object(const Json& v, const std::string& path) const {
        if (!v.is_object()) Fail(path, "expected an object, got " + Dump(v));
        return v;
    }

    // Reads the number as a double and tests it before narrowing, so 1e39 is reported instead of
    // being converted to a float that cannot hold it. `min` is inclusive: with a minimum of 0, 0
    // passes and -0.1 fails.
    float Number(const Json& v, const std::string& path, float min = -3.0e38f) const {
        if (!v.is_number()) Fail(path, "expected a number, got " + Dump(v));
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) Fail(path, "number out of range: " + Dump(v));
        if (d < min) Fail(path, "expected a number of at least " + Dump(Json(min)) + ", got " + Dump(v));
        return static_cast<float>(d);
    }

    // No conversion is made: 0, 1 and "true" are all rejected.
    bool Bool(const Json& v, const std::string& path) const {
        if (!v.is_boolean()) Fail(path, "expected true or false, got " + Dump(v));
        return v.get<bool>();
    }

    std::string String(const Json& v, const std::string& path, bool allowEmpty = true) const {
        if (!v.is_string()) Fail(path, "expected a string, got " + Dump(v));
        std::string s = v.get<std::string>();
        if (!allowEmpty && s.empty()) Fail(path, "expected a non-empty string");
        return s;
    }

    // At the root the path is empty and the key stands alone: "" and "states" give "states", then
    // "states" and "Run" give "states.Run".
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    // Element 2 of "transitions" becomes "transitions[2]"; positions count from 0.
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    std::string file_;
};

// A parameter comes in a short form, "speed": "float", or a long one, "speed": {"type": "float",
// "default": 1}. Both end up at the same type check through `typeJson`, while `def` stays null
// unless a default was written.
void ReadParameters(const Reader& r, const Json& json, AnimationController& c) {
    r.Object(json, "parameters");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string path = Reader::Join("parameters", it.key());
        AnimParameter p;
        p.name = it.key();
        if (p.name.empty()) r.Fail(path, "a parameter needs a name");
        const Json* typeJson = &it.value();
        const Json* def = nullptr;
        if (it.value().is_object()) {
            r.OnlyKeys(it.value(), path, {"type", "default"});
            // Looking up a missing key with [] on a const Json is not allowed, so here and in the
            // other readers a contains test comes before each such lookup.
            if (!it.value().contains("type")) r.Fail(path, "missing \"type\"");
            typeJson = &it.value()["type"];
            if (it.value().contains("default")) def = &it.value()["default"];
        }
        const std::string type = r.String(*typeJson, path);
        if (type == "float") p.type = AnimParameterType::Float;
        else if (type == "bool") p.type = AnimParameterType::Bool;
        else if (type == "trigger") p.type = AnimParameterType::Trigger;
        else r.Fail(path, "unknown parameter type \"" + type + "\" (expected float, bool or trigger)");
        // Waits until the type is known, since the type decides how the default is read. Without
        // one the parameter keeps the struct's 0 or false.
        if (def) {
            const std::string dp = Reader::Join(path, "default");
            if (p.type == AnimParameterType::Float) p.defaultFloat = r.Number(*def, dp);
            else if (p.type == AnimParameterType::Bool) p.defaultBool = r.Bool(*def, dp);
            else r.Fail(dp, "a trigger has no default");
        }
        c.parameters.push_back(std::move(p));
    }
}

// Reads a value of `size` floats, the size of the property it is for. A single float may be
// written bare or as a list of one, 0.5 or [0.5]; larger sizes need a list of exactly that length.
// Floats beyond `size` stay 0.
AnimValue ReadValue(const Reader& r, const Json& v, int size, const std::string& path) {
    AnimValue out{};
    if (size == 1 && v.is_number()) {
        out[0] = r.Number(v, path);
        return out;
    }
    if (!v.is_array() || static_cast<int>(v.size()) != size)
        r.Fail(path, "expected " + (size == 1 ? std::string("a number") : "a list of " + std::to_string(size) + " numbers") +
                         ", got " + Dump(v));
    // The list's length equals `size` here, so `size` must not exceed the four floats an AnimValue
    // holds.
    for (size_t i = 0; i < v.size(); ++i) out[i] = r.Number(v[i], Reader::Index(path, i));
    return out;
}

// The property is resolved before the keys because its size decides how each key's value is read.
// The track keeps the pointer that Find returned, so a property has to be registered before a
// controller that names it is loaded.
AnimationTrack ReadTrack(const Reader& r, const Json& json, const std::string& path) {
    r.Object(json, path);
    r.OnlyKeys(json, path, {"target", "property", "ease", "relative", "keys"});
    AnimationTrack track;
    if (json.contains("target")) track.target = r.String(json["target"], Reader::Join(path, "target"));
    if (!json.contains("property")) r.Fail(path, "missing \"property\"");
    const std::string property = r.String(json["property"], Reader::Join(path, "property"));
    track.property = AnimatedProperty::Find(property);
    if (!track.property) {
        std::string known;
        for (const auto& n : AnimatedProperty::Names()) known += (known.empty() ? "" : ", ") + n;
        r.Fail(Reader::Join(path, "property"), "unknown property \"" + property + "\" (known: " + known + ")");
    }
    if (json.contains("relative")) track.relative = r.Bool(json["relative"], Reader::Join(path, "relative"));
    if (json.contains("ease")) {
        const std::string ease = r.String(json["ease"], Reader::Join(path, "ease"));
        if (ease == "linear") track.ease = AnimationTrack::Ease::Linear;
        else if (ease == "smooth") track.ease = AnimationTrack::Ease::Smooth;
        else if (ease == "step") track.ease = AnimationTrack::Ease::Step;
        else r.Fail(Reader::Join(path, "ease"), "unknown ease \"" + ease + "\" (expected linear, smooth or step)");
    }
    const std::string keysPath = Reader::Join(path, "keys");
    // An empty list is refused too: ReadClip takes the last key of each track without checking
    // that there is one.
    if (!json.contains("keys") || !json["keys"].is_array() || json["keys"].empty())
        r.Fail(keysPath, "expected a list of keys [time, value]");
    const Json& keys = json["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string kp = Reader::Index(keysPath, i);
        if (!keys[i].is_array() || keys[i].size() != 2) r.Fail(kp, "expected a key [time, value], got " + Dump(keys[i]));
        Keyframe key;
        key.time = r.Number(keys[i][0], Reader::Index(kp, 0), 0);
        key.value = ReadValue(r, keys[i][1], track.property->size, Reader::Index(kp, 1));
        // Equal times are accepted, only a step back fails: 0, 0.5, 0.5 passes and 0, 0.5, 0.4
        // does not.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            r.Fail(Reader::Index(kp, 0), "keys must be in time order");
        track.keys.push_back(key);
    }
    return track;
}

// The argument is read ahead of the component, although it may be written after it, because the
// component's operation is then checked against the kind of argument found.
AnimationEvent ReadEvent(const Reader& r, const Json& json, const std::string& path) {
    r.Object(json, path);
    r.OnlyKeys(json, path, {"time", "target", "component", "call", "arg"});
    AnimationEvent e;
    if (!json.contains("time")) r.Fail(path, "missing \"time\"");
    e.time = r.Number(json["time"], Reader::Join(path, "time"), 0);
    if (json.contains("target")) e.target = r.String(json["target"], Reader::Join(path, "target"));
    if (!json.contains("call")) r.Fail(path, "missing \"call\"");
    e.call = r.String(json["call"], Reader::Join(path, "call"), false);
    if (json.contains("arg")) {
        const Json& a = json["arg"];
        const std::string ap = Reader::Join(path, "arg");
        // The way a number is written decides its kind: 3 is stored as an int, 3.0 as a float.
        if (a.is_string()) e.arg = a.get<std::string>();
        else if (a.is_number_integer()) {
            const auto i = a.get<long long>();
            if (i < INT32_MIN || i > INT32_MAX) r.Fail(ap, "integer out of range: " + Dump(a));
            e.arg = static_cast<int>(i);
        } else if (a.is_number()) e.arg = r.Number(a, ap);
        else r.Fail(ap, "expected a string or a number, got " + Dump(a));
    }
    // Only an event that names its component can have its call and argument checked at load time.
    // Without one the call is accepted as written, since the component that will receive it is not
    // known here.
    if (json.contains("component")) {
        const std::string cp = Reader::Join(path, "component");
        e.component = r.String(json["component"], cp, false);
        const ComponentType* type = TypeRegistry::Find(e.component);
        if (!type) r.Fail(cp, "unknown component type \"" + e.component + "\"");
        const Operation* op = type->FindOperation(e.call);
        if (!op) r.Fail(Reader::Join(path, "call"), e.component + " has no operation \"" + e.call + "\"");
        const bool hasArg = !std::holds_alternative<std::monostate>(e.arg);
        // An operation without an argument refuses one, and a string operation needs a string. The
        // remaining kinds take an int or a float alike, so a whole number can be written for
        // either; leaving the argument out fails for them too.
        const bool fits = op->argKind == OpArgKind::None   ? !hasArg
                          : op->argKind == OpArgKind::String ? std::holds_alternative<std::string>(e.arg)
                                                             : std::holds_alternative<int>(e.arg) || std::holds_alternative<float>(e.arg);
        if (!fits)
            r.Fail(Reader::Join(path, "arg"), e.component + "." + e.call + " takes " + OpArgKindName(op->argKind));
    }
    return e;
}

// Reads a clip from the "clips" section or one written inside a state; the caller supplies the
// name, as the clip's own JSON has none.
AnimationClip ReadClip(const Reader& r, const Json& json, const std::string& name, const std::string& path) {
    r.Object(json, path);
    r.OnlyKeys(json, path, {"length", "loop", "tracks", "events"});
    AnimationClip clip;
    clip.name = name;
    if (json.contains("loop")) clip.loop = r.Bool(json["loop"], Reader::Join(path, "loop"));
    if (json.contains("tracks")) {
        const std::string tp = Reader::Join(path, "tracks");
        if (!json["tracks"].is_array()) r.Fail(tp, "expected a list of tracks");
        for (size_t i = 0; i < json["tracks"].size(); ++i)
            clip.tracks.push_back(ReadTrack(r, json["tracks"][i], Reader::Index(tp, i)));
    }
    if (json.contains("events")) {
        const std::string ep = Reader::Join(path, "events");
        if (!json["events"].is_array()) r.Fail(ep, "expected a list of events");
        for (size_t i = 0; i < json["events"].size(); ++i)
            clip.events.push_back(ReadEvent(r, json["events"][i], Reader::Index(ep, i)));
        // Events at the same time run in the order written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // The time of the last key or event. Looking at each track's final key is enough because
    // ReadTrack enforces time order. With keys up to 0.8 and an event at 1.2 this is 1.2: leaving
    // out "length" gives 1.2, a length of 1 is refused, and 2 is kept as written.
    float last = 0;
    for (const auto& t : clip.tracks) last = std::max(last, t.keys.back().time);
    for (const auto& e : clip.events) last = std::max(last, e.time);
    if (json.contains("length")) {
        clip.length = r.Number(json["length"], Reader::Join(path, "length"), 0);
        if (clip.length < last) r.Fail(Reader::Join(path, "length"), "shorter than its last key or event (" + Dump(Json(last)) + " s)");
    } else {
        clip.length = last;
    }
    // Catches an explicit length of 0 as well as a clip without a length whose keys and events are
    // all at 0, or that has none.
    if (clip.length <= 0) r.Fail(path, "a clip needs a length above 0 (give \"length\" or keys after 0)");
    return clip;
}

// Needs the "clips" section to be read already, as a state may refer to a clip by name. States are
// stored in the order written, which the ordered JSON type preserves; their positions become the
// indices that transitions and the default state use.
void ReadStates(const Reader& r, const Json& json, AnimationController& c) {
    r.Object(json, "states");
    if (json.empty()) r.Fail("states", "a controller needs at least one state");
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string path = Reader::Join("states", it.key());
        if (it.key().empty()) r.Fail(path, "a state needs a name");
        // StateIndex takes this word as the wildcard before it looks at the states, so a
        // transition could not start from a state of that name.
        if (it.key() == "any") r.Fail(path, "\"any\" names every state in transitions and cannot be a state");
        r.Object(it.value(), path);
        r.OnlyKeys(it.value(), path, {"clip", "speed"});
        AnimState state;
        state.name = it.key();
        // A speed of 0 is allowed, a negative one is not.
        if (it.value().contains("speed")) state.speed = r.Number(it.value()["speed"], Reader::Join(path, "speed"), 0);
        // A state without this key keeps clip index -1 and poses nothing.
        if (it.value().contains("clip")) {
            const Json& clip = it.value()["clip"];
            const std::string cp = Reader::Join(path, "clip");
            if (clip.is_string()) {
                // This searches the same list that clips written inside states are added to, so a
                // state can also name the clip of a state written before it.
                state.clip = c.FindClip(clip.get<std::string>());
                if (state.clip < 0) r.Fail(cp, "unknown clip \"" + clip.get<std::string>() + "\"");
            } else if (clip.is_object()) {
                // A clip written in place takes the state's name. The state stores its index, not
                // a pointer, because the vector may move its elements as later clips are added.
                c.clips.push_back(ReadClip(r, clip, state.name, cp));
                state.clip = static_cast<int>(c.clips.size() - 1);
            } else {
                r.Fail(cp, "expected a clip name or a clip, got " + Dump(clip));
            }
        }
        c.states.push_back(std::move(state));
    }
}

// The parameter's type decides which test is valid: a float needs "greater" or "less", a bool
// needs "equals", and a trigger takes no test at all. The parameters must therefore be read before
// any transition.
AnimCondition ReadCondition(const Reader& r, const AnimationController& c, const Json& json, const std::string& path) {
    r.Object(json, path);
    r.OnlyKeys(json, path, {"parameter", "greater", "less", "equals"});
    if (!json.contains("parameter")) r.Fail(path, "missing \"parameter\"");
    AnimCondition cond;
    cond.parameter = r.String(json["parameter"], Reader::Join(path, "parameter"));
    const AnimParameter* p = c.FindParameter(cond.parameter);
    if (!p) r.Fail(Reader::Join(path, "parameter"), "parameter \"" + cond.parameter + "\" is not declared in \"parameters\"");
    // Counts the tests given, so that "greater" and "less" together are refused instead of one
    // being dropped. A range such as 1 to 3 is written as two conditions, since a transition needs
    // all of its conditions.
    const int tests = static_cast<int>(json.contains("greater")) + static_cast<int>(json.contains("less")) +
                      static_cast<int>(json.contains("equals"));
    if (tests > 1) r.Fail(path, "one test per condition (greater, less or equals)");
    const char* kind = p->type == AnimParameterType::Float ? "a float" : p->type == AnimParameterType::Bool ? "a bool" : "a trigger";
    // Ends in Fail, so the code after a call to it runs only when the parameter has the right
    // type.
    auto wrongKind = [&](const char* wanted) {
        r.Fail(path, "\"" + cond.parameter + "\" is " + kind + "; " + wanted);
    };
    if (json.contains("greater") || json.contains("less")) {
        if (p->type != AnimParameterType::Float) wrongKind("greater and less test floats");
        const bool greater = json.contains("greater");
        cond.test = greater ? AnimCondition::Test::Greater : AnimCondition::Test::Less;
        cond.threshold = r.Number(json[greater ? "greater" : "less"], Reader::Join(path, greater ? "greater" : "less"));
    } else if (json.contains("equals")) {
        if (p->type != AnimParameterType::Bool) wrongKind("equals tests bools");
        cond.test = AnimCondition::Test::Equals;
        cond.value = r.Bool(json["equals"], Reader::Join(path, "equals"));
    } else {
        // No test was given, which is complete for a trigger; a float or bool named without a test
        // is an error.
        if (p->type != AnimParameterType::Trigger) wrongKind("give a test (greater, less or equals)");
        cond.test = AnimCondition::Test::Trigger;
    }
    return cond;
}

// Turns a state's name into its index. "any" is handled first and returns AnyState, which is -1,
// the same number FindState gives for an unknown name; the failure check below must not see it.
// With `allowAny` false, "any" is looked up like other names and reported as unknown.
int StateIndex(const Reader& r, const AnimationController& c, const Json& v, const std::string& path, bool allowAny) {
    const std::string name = r.String(v, path);
    if (allowAny && name == "any") return AnimTransition::AnyState;
    const int state = c.FindState(name);
    if (state < 0) r.Fail(path, "unknown state \"" + name + "\"");
    return state;
}

// Runs after the states and parameters are complete, so a transition may refer to any of them,
// whatever the order of the sections in the file.
void ReadTransitions(const Reader& r, const Json& json, AnimationController& c) {
    if (!json.is_array()) r.Fail("transitions", "expected a list of transitions");
    for (size_t i = 0; i < json.size(); ++i) {
        const std::string path = Reader::Index("transitions", i);
        const Json& t = r.Object(json[i], path);
        r.OnlyKeys(t, path, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
        if (!t.contains("from")) r.Fail(path, "missing \"from\" (a state or \"any\")");
        if (!t.contains("to")) r.Fail(path, "missing \"to\"");
        AnimTransition tr;
        // Only the starting state may be "any"; the target has to be one definite state.
        tr.from = StateIndex(r, c, t["from"], Reader::Join(path, "from"), true);
        tr.to = StateIndex(r, c, t["to"], Reader::Join(path, "to"), false);
        if (t.contains("conditions")) {
            const std::string cp = Reader::Join(path, "conditions");
            if (!t["conditions"].is_array()) r.Fail(cp, "expected a list of conditions");
            for (size_t k = 0; k < t["conditions"].size(); ++k)
                tr.conditions.push_back(ReadCondition(r, c, t["conditions"][k], Reader::Index(cp, k)));
        }
        // The separate flag is needed because 0 is a valid exit time and could not be told from a
        // missing one.
        if (t.contains("exitTime")) {
            tr.hasExitTime = true;
            tr.exitTime = r.Number(t["exitTime"], Reader::Join(path, "exitTime"), 0);
        }
        // Without this key the duration stays 0, that is, no time is spent on a cross-fade.
        if (t.contains("duration")) tr.duration = r.Number(t["duration"], Reader::Join(path, "duration"), 0);
        if (t.contains("canTransitionToSelf"))
            tr.canTransitionToSelf = r.Bool(t["canTransitionToSelf"], Reader::Join(path, "canTransitionToSelf"));
        // Tests the list that was read, not whether the key is there, so "conditions": [] without
        // an exit time is refused as well.
        if (tr.conditions.empty() && !tr.hasExitTime)
            r.Fail(path, "a transition needs conditions or an exit time (it would fire every frame)");
        c.transitions.push_back(std::move(tr));
    }
}

// Calls the section readers in a fixed order, not in the order of the file, so each finds the
// names it depends on. Only "states" is required. On an error the exception leaves before anything
// is returned, so callers never receive a half-filled controller.
std::shared_ptr<AnimationController> Build(const Reader& r, const Json& json, const std::string& assetPath) {
    r.Object(json, "");
    r.OnlyKeys(json, "", {"parameters", "clips", "states", "defaultState", "transitions"});
    auto c = std::make_shared<AnimationController>();
    c->path = assetPath;
    if (json.contains("parameters")) ReadParameters(r, json["parameters"], *c);
    if (json.contains("clips")) {
        r.Object(json["clips"], "clips");
        for (auto it = json["clips"].begin(); it != json["clips"].end(); ++it) {
            if (c->FindClip(it.key()) >= 0) r.Fail(Reader::Join("clips", it.key()), "clip named twice");
            c->clips.push_back(ReadClip(r, it.value(), it.key(), Reader::Join("clips", it.key())));
        }
    }
    if (!json.contains("states")) r.Fail("", "missing \"states\"");
    ReadStates(r, json["states"], *c);
    c->defaultState = 0;  // the first state written
    // Has to come after ReadStates, which fills the list the name is looked up in. "any" is not
    // accepted as a starting point.
    if (json.contains("defaultState")) c->defaultState = StateIndex(r, *c, json["defaultState"], "defaultState", false);
    if (json.contains("transitions")) ReadTransitions(r, json["transitions"], *c);
    return c;
}

// Gives Load's result as a pointer to the base Asset, the form passed to the registration at the
// end.
std::shared_ptr<Asset> LoadAsAsset(const std::filesystem::path& file, const std::string& assetPath) {
    return AnimationControllerLoader::Load(file, assetPath);
}

}  // namespace

// Works on text alone, so a controller can be built without a file; `assetPath` is used for error
// messages and stored as the controller's path.
std::shared_ptr<AnimationController> AnimationControllerLoader::Parse(std::string_view text,
                                                                      const std::string& assetPath) {
    // Done on the raw text, before the parser builds a tree from it.
    if (NestedDeeperThan(text, MaxJsonDepth))
        throw ContentError(assetPath, "", "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    // Declared outside the try block so that Build runs after it. A range error raised during
    // Build would otherwise be reported as a number too large to hold.
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw ContentError(assetPath, "", "invalid JSON at byte " + std::to_string(e.byte) + ": " + e.what());
    } catch (const Json::out_of_range& e) {
        // The parser's only range error: a number literal beyond what a double holds.
        throw ContentError(assetPath, "", std::string("a number too large to hold: ") + e.what());
    }
    return Build(Reader(assetPath), json, assetPath);
}

std::shared_ptr<AnimationController> AnimationControllerLoader::Load(const std::filesystem::path& file,
                                                                     const std::string& assetPath) {
    std::string text;
    // ReadFile's result is empty on success and describes the problem otherwise. It is given a
    // size limit, MaxContentFileBytes.
    if (std::string problem = ReadFile(file, text, MaxContentFileBytes); !problem.empty())
        throw ContentError(assetPath, "", "cannot read the animation controller: " + problem);
    return Parse(text, assetPath);
}

PA_REGISTER_ASSET_LOADER(AnimationController, "animation controller", LoadAsAsset)

}  // namespace pa
