/*
 * Keeps every object of a running game and drives it frame by frame. Objects are owned in one
 * list, while components also sit in flat side lists that the frame loop walks by index.
 * Destruction has two stages: a destroyed object or component is marked dead and gets its farewell
 * callbacks at once, and its memory stays until Reclaim runs at the end of the frame or during a
 * scene change. Creation mirrors this: a whole tree is registered and created before anything in
 * it is enabled, and OnStart waits for the next start pass.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace pa {

namespace {

// A hint only: reading ahead changes nothing but when the memory arrives.
inline void PrefetchComponent(const Component* c) {
#if defined(__GNUC__)
    if (c) __builtin_prefetch(c);
#else
    (void)c;
#endif
}

}  // namespace

World::World(std::uint64_t seed) : random_(seed) {}

std::string World::ServiceName(const std::type_info& type) { return detail::DemangledName(type); }

World::~World() {
    // Tear down without callbacks into game code: the world is going away as a whole.
    scheduler_.Clear();
    // These lists hold plain pointers into the objects, so they are emptied before the objects go.
    components_.clear();
    updaters_.clear();
    unstarted_.clear();
    ++componentsVersion_;
    for (auto& o : objects_) {
        if (!o) continue;
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    objects_.clear();
    // Services go after the objects, so they still exist while component destructors run.
    services_.clear();
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(std::move(name)));
    SceneObject& o = *objects_.back();
    o.world_ = this;
    o.worldSlot_ = static_cast<std::uint32_t>(objects_.size() - 1);
    if (parent) o.transform().SetParent(&parent->transform(), false);
    if (watcher_) watcher_->ObjectCreated(o, nullptr);
    return o;
}

// The returned root pointers stay good because only the owning pointers move, not the objects. A
// slot is the list's size just before the push: with 3 entries already there, holes included, the
// first adopted object gets slot 3.
std::vector<SceneObject*> World::Adopt(ObjectTree&& tree) {
    std::vector<SceneObject*> roots = tree.roots_;
    std::vector<SceneObject*> adopted;
    adopted.reserve(tree.objects_.size());
    for (auto& o : tree.objects_) {
        o->world_ = this;
        o->worldSlot_ = static_cast<std::uint32_t>(objects_.size());
        adopted.push_back(o.get());
        objects_.push_back(std::move(o));
    }
    tree.objects_.clear();
    tree.roots_.clear();
    // Works on the separate `adopted` list, because callbacks may create objects and so grow
    // objects_.
    BringToLife(adopted);
    return roots;
}

void World::BringToLife(const std::vector<SceneObject*>& objects) {
    // Everything is registered and created before anything is enabled, so OnEnable can rely on
    // every component of the new objects having run OnCreate.
    std::vector<Component*> fresh;
    for (SceneObject* o : objects)
        for (auto& c : o->components_) {
            RegisterComponent(*c);
            fresh.push_back(c.get());
        }
    for (Component* c : fresh) {
        // An earlier OnCreate may have destroyed this component. It is then skipped with created_
        // still false, so it gets no OnDestroy either.
        if (!c->IsAlive()) continue;
        // Set before the call, so that a component destroying itself inside OnCreate still gets
        // its OnDestroy.
        c->created_ = true;
        c->OnCreate();
    }
    for (Component* c : fresh)
        if (c->IsAlive()) NotifyEnabledState(*c);
}

SceneObject& World::Clone(const SceneObject& original, const Vec3& position, const Quat& rotation,
                          SceneObject* parent) {
    ObjectTree tree;
    SceneObject& copy = tree.CloneFrom(original);
    // The pose is set while the copy has no parent, so it is a world pose; the `true` below then
    // keeps it when the parent is attached.
    copy.transform().SetPositionAndRotation(position, rotation);
    if (parent) copy.transform().SetParent(&parent->transform(), true);
    Adopt(std::move(tree));
    // Told after Adopt, so the copy's OnCreate and OnEnable calls have already been made.
    if (watcher_) watcher_->ObjectCreated(copy, &original);
    return copy;
}

SceneObject& World::Clone(const SceneObject& original, SceneObject* parent) {
    ObjectTree tree;
    SceneObject& copy = tree.CloneFrom(original);
    if (parent) copy.transform().SetParent(&parent->transform(), false);
    Adopt(std::move(tree));
    if (watcher_) watcher_->ObjectCreated(copy, &original);
    return copy;
}

void World::RegisterComponent(Component& c) {
    c.worldSlot_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(&c);
    // A component made as another type than its descriptor's is walked to be safe.
    if (c.type_->updates() || std::type_index(typeid(c)) != c.type_->id()) {
        c.updateSlot_ = static_cast<std::uint32_t>(updaters_.size());
        updaters_.push_back(&c);
    }
    // Every component waits here for OnStart, whether or not it has a frame update.
    unstarted_.push_back(&c);
    ++componentsVersion_;
}

// A new entry starts at version 0 and the world at 1, so the first request for a type builds its
// list. Destroyed components stay in it until Reclaim changes the version, which is why FindActive
// still tests each one for being alive.
const std::vector<World::Typed>& World::OfType(std::type_index type, void* (*cast)(Component*)) const {
    TypedList& typed = byType_[type];
    if (typed.version != componentsVersion_) {
        typed.version = componentsVersion_;
        typed.list.clear();
        for (Component* c : components_)
            if (c)
                if (void* as = cast(c)) typed.list.push_back({c, as});
    }
    return typed.list;
}

void World::ForEachService(const std::function<void(WorldService&)>& fn) {
    // By index, so that a service installed while the hooks run cannot invalidate the loop.
    for (size_t i = 0; i < services_.size(); ++i) fn(*services_[i]);
}

// Compares what the component should be with what it was last told, so repeated calls do nothing
// and OnEnable and OnDisable alternate. The flag changes before the callback, so a nested call
// from inside it does not deliver the same news twice.
void World::NotifyEnabledState(Component& c) {
    if (!c.created_) return;
    bool want = c.IsAlive() && c.IsActiveAndEnabled();
    if (want && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.OnEnable();
    } else if (!want && c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
}

void World::Destroy(SceneObject& object, float delay) {
    if (!object.IsAlive()) return;
    if (delay <= 0) {
        if (watcher_) watcher_->ObjectDestroyed(object);
        DestroyNow(object);
        return;
    }
    // The target may be destroyed by other means before the delay is over, so the call holds a Ref
    // and tests it instead of keeping a bare reference.
    Ref<SceneObject> target(object);
    scheduler_.After(object, time_.time, delay, [this, target] {
        if (!target) return;
        if (watcher_) watcher_->ObjectDestroyed(*target);
        DestroyNow(*target);
    });
}

void World::Destroy(Component& component, float delay) {
    if (!component.IsAlive()) return;
    if (delay <= 0) {
        DestroyComponentNow(component);
        return;
    }
    Ref<Component> target(component);
    scheduler_.After(component, time_.time, delay, [this, target] {
        if (target) DestroyComponentNow(*target);
    });
}

// Marks the whole subtree, then runs the callbacks. The pointers gathered here outlive the marking
// because nothing is freed before Reclaim.
void World::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    object.CollectSubtree(subtree);
    // Everything reads as none before any farewell callback runs.
    std::vector<Component*> farewell;
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            // One destroyed on its own earlier in the frame is already on the doomed list and has
            // had its farewell.
            if (!c->IsAlive()) continue;
            c->MarkDestroyed();
            farewell.push_back(c.get());
            doomedComponents_.push_back(c.get());
        }
        o->MarkDestroyed();
        doomedObjects_.push_back(o);
        o->transform_.MarkDestroyed();
    }
    // Only the top is unlinked, from its surviving parent; links inside the subtree are cut in
    // Reclaim.
    object.transform_.DetachFromParent();
    for (Component* c : farewell) {
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->OnDisable();
        }
        if (c->created_) c->OnDestroy();
    }
    pendingReclaim_ = true;
}

// The caller must have checked that the component is alive. The object keeps owning it until
// Reclaim.
void World::DestroyComponentNow(Component& component) {
    component.MarkDestroyed();
    doomedComponents_.push_back(&component);
    if (component.enableNotified_) {
        component.enableNotified_ = false;
        component.OnDisable();
    }
    if (component.created_) component.OnDestroy();
    pendingReclaim_ = true;
}

void World::Reclaim() {
    if (!pendingReclaim_) return;
    pendingReclaim_ = false;
    // Makes the per-type lists rebuild at their next use, since they may point at components freed
    // below.
    ++componentsVersion_;
    bool unstartedDied = false;
    std::vector<SceneObject*> survivors;  // live objects that lost a component
    for (Component* c : doomedComponents_) {
        if (c->worldSlot_ != Component::NoSlot) {
            components_[c->worldSlot_] = nullptr;
            ++componentHoles_;
        }
        if (c->updateSlot_ != Component::NoSlot) {
            updaters_[c->updateSlot_] = nullptr;
            ++updaterHoles_;
        }
        // RunStarts takes started components off the list, so unstarted_ needs a scan only if one
        // died before its start.
        unstartedDied = unstartedDied || !c->started_;
        // Components of a dead object are freed with it. An object that lost two components is
        // listed twice, and the second pass finds nothing to erase.
        if (c->object_->IsAlive() && c->object_->world_ == this) survivors.push_back(c->object_);
    }
    doomedComponents_.clear();
    // Must come before the components are freed, because the test reads them.
    if (unstartedDied) std::erase_if(unstarted_, [](Component* c) { return !c->IsAlive(); });
    for (SceneObject* o : survivors)
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
    // A whole subtree goes at once; unlink it first so that destruction order does not matter.
    std::vector<std::uint32_t> slots;
    slots.reserve(doomedObjects_.size());
    for (SceneObject* o : doomedObjects_) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
        if (o->worldSlot_ < objects_.size() && objects_[o->worldSlot_].get() == o) slots.push_back(o->worldSlot_);
    }
    doomedObjects_.clear();
    for (std::uint32_t slot : slots) {
        // A slot listed twice is counted as one hole.
        if (!objects_[slot]) continue;
        objects_[slot].reset();
        ++objectHoles_;
    }
    CompactLists();
    std::erase_if(kept_, [](const std::shared_ptr<detail::Life>& l) { return !l->target; });
}

void World::CompactLists() {
    // In a list of 100, 24 holes are left alone (96 < 100) and 25 trigger the clean-up. This
    // spreads the cost of renumbering over many removals.
    auto due = [](size_t holes, size_t size) { return holes > 0 && holes * 4 >= size; };
    if (due(objectHoles_, objects_.size())) {
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
        // Slots are indices into the list, so closing the holes makes them stale until they are
        // renumbered.
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldSlot_ = static_cast<std::uint32_t>(i);
        objectHoles_ = 0;
    }
    if (due(componentHoles_, components_.size())) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldSlot_ = static_cast<std::uint32_t>(i);
        componentHoles_ = 0;
    }
    if (due(updaterHoles_, updaters_.size())) {
        std::erase(updaters_, nullptr);
        for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateSlot_ = static_cast<std::uint32_t>(i);
        updaterHoles_ = 0;
    }
}

std::vector<SceneObject*> World::Objects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && o->IsAlive()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> World::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && o->IsAlive() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

SceneObject* World::FindObject(std::string_view name) const {
    for (auto& o : objects_)
        if (o && o->IsAlive() && o->name == name) return o.get();
    return nullptr;
}

// The list's size would also count holes and objects destroyed but not yet reclaimed.
size_t World::ObjectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                             [](const auto& o) { return o && o->IsAlive(); }));
}

void World::KeepAcrossScenes(SceneObject& object) {
    // A scene change looks only at roots, so a child must leave its parent to survive it; it keeps
    // its world pose.
    if (object.parent()) object.transform().SetParent(nullptr, true);
    if (!IsKept(object)) kept_.push_back(object.life());
}

// Climbs through the parents, so a descendant of a kept object counts as kept.
bool World::IsKept(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const auto& l : kept_)
            if (l->target == o) return true;
    return false;
}

// Only records the name; a later request in the same frame replaces it, and an empty name means no
// request.
void World::LoadScene(std::string name) {
    if (watcher_) watcher_->SceneAsked(name);
    pendingScene_ = std::move(name);
}

void World::LoadSceneNow(const std::string& name) {
    if (!sceneSource_) throw std::logic_error("no scene source is set");
    ObjectTree tree = sceneSource_(name);  // throws before anything changes
    ReplaceScene(std::move(tree), name);
}

void World::ReplaceScene(ObjectTree&& tree, const std::string& name) {
    ForEachService([&](WorldService& s) { s.BeforeSceneChange(*this); });
    for (SceneObject* root : RootObjects())
        if (!IsKept(*root)) DestroyNow(*root);
    // Frees the old scene before the new objects are added, without waiting for the end of the
    // frame.
    Reclaim();
    sceneName_ = name;
    // Before the new objects come to life, so that what they do shows under their scene.
    if (watcher_) watcher_->SceneLoading(name, tree.objects().size());
    Adopt(std::move(tree));
    ForEachService([&](WorldService& s) { s.AfterSceneChange(*this); });
}

void World::LimitPhysicsSteps(int maxStepsPerFrame) {
    if (maxStepsPerFrame < 0) throw std::invalid_argument("a negative physics step limit");
    physicsStepLimit_ = maxStepsPerFrame;
}

// Spends scaled time in fixed steps and carries the rest over. With a step of 0.02, a frame of
// 0.05 runs two steps and leaves 0.01 for the next.
void World::StepPhysics() {
    if (time_.deltaTime <= 0) return;
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding has left the sum just short of a full one.
    while (physicsAccumulator_ >= Time::fixedDeltaTime - 1e-6) {
        physicsAccumulator_ -= Time::fixedDeltaTime;
        // With a step of 0.02, a limit of 2 and 0.1 accumulated, two steps run. The third brings
        // the sum to 0.04 and is refused, so 1 + 2 = 3 steps are counted as dropped.
        if (physicsStepLimit_ > 0 && ++steps > physicsStepLimit_) {
            // The steps that did not run, this one included; the remainder below one step
            // goes with them, as it would have started the next.
            const long long dropped = 1 + static_cast<long long>(
                (physicsAccumulator_ + 1e-6) / Time::fixedDeltaTime);
            physicsAccumulator_ = 0;
            physicsStepsDropped_ += dropped;
            break;
        }
        ForEachService([&](WorldService& s) { s.FixedStep(*this, Time::fixedDeltaTime); });
    }
}

void World::RunStarts() {
    // By index: components created by a start-up are started in the same pass. A component
    // that is told it is enabled (OnEnable delivered, not yet undone) is alive, created, and
    // enabled on an active object.
    bool anyStarted = false;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        // A component that is not enabled stays on the list and is looked at again next frame.
        if (c->started_ || !c->enableNotified_) continue;
        c->started_ = true;
        anyStarted = true;
        c->OnStart();
    }
    // Erased after the loop, since removing entries inside it would shift the indices.
    if (anyStarted) std::erase_if(unstarted_, [](Component* c) { return c->started_; });
}

void World::RunUpdates() {
    // Components created during this pass wait for their start-up in the next frame.
    const size_t count = updaters_.size();
    // The components themselves lie wherever the heap put them: ask for the ones a few steps
    // ahead while this one updates, so that a big world's walk does not wait on each in turn.
    constexpr size_t Ahead = 6;
    for (size_t i = 0; i < count && i < updaters_.size(); ++i) {
        if (i + Ahead < updaters_.size()) PrefetchComponent(updaters_[i + Ahead]);
        Component* c = updaters_[i];
        // The entry may be a hole. A component destroyed earlier in the pass is skipped too,
        // because destroying it cleared enableNotified_.
        if (c && c->started_ && c->enableNotified_) c->OnUpdate();
    }
}

void World::Frame(float unscaledDeltaTime) {
    time_.unscaledDeltaTime = unscaledDeltaTime;
    time_.deltaTime = unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDeltaTime;
    ++time_.frameCount;

    ForEachService([&](WorldService& s) { s.BeginFrame(*this); });
    StepPhysics();
    RunStarts();
    RunUpdates();
    // With time stopped, delayed calls wait, just as physics steps do; OnStart and OnUpdate still
    // run.
    if (time_.deltaTime > 0) scheduler_.Process(time_.time);
    Reclaim();
    if (!pendingScene_.empty()) {
        // Taken out before loading, so a request made while the new scene comes to life is kept
        // for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        try {
            LoadSceneNow(name);
        } catch (const std::exception& e) {
            log_.Error("cannot load scene \"" + name + "\": " + e.what());
            if (watcher_) watcher_->SceneFailed(name, e.what());
        }
    }
    ForEachService([&](WorldService& s) { s.EndFrame(*this); });
}

}  // namespace pa
