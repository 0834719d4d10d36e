#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/TypeBuilder.h"

namespace pa::test {

// A text file read as an asset; counts how often its loader runs.
class ContentNote : public Asset {
public:
    std::string text;
    static int loads;
};

// An asset kind that no loader is registered for.
class UnloadableAsset : public Asset {};

// One field of every kind content can fill, and operations for event bindings to call.
class ContentProbe : public Component {
public:
    float speed = 0;
    int count = 0;
    bool flag = false;
    std::string label;
    Vec3 offset{0};
    Color tint;
    LayerMask hits;
    Ref<SceneObject> target;
    Ref<Transform> anchor;
    Ref<ContentProbe> partner;
    TemplateRef spawn;
    AssetRef<ContentNote> note;
    AssetRef<UnloadableAsset> unloadable;
    std::vector<float> weights;
    std::vector<Ref<SceneObject>> waypoints;
    Event fired;

    int pings = 0;
    int total = 0;
    std::string said;
    void Ping() { ++pings; }
    void Add(int n) { total += n; }
    void Say(std::string words) { said = std::move(words); }

    // Counts OnCreate over all probes: a load that fails must not bring any to life.
    static int created;
    void OnCreate() override { ++created; }

    static void Describe(TypeBuilder<ContentProbe>& t);
};

// Registered, but abstract: content that names it must be refused.
class ContentAbstractProbe : public Component {
public:
    virtual void Act() = 0;
};

}  // namespace pa::test
